/*
 * Defines CBlockDevice's static class record, including the function that creates one.
 */
#include "DxfTestDevice.h"

const CDeviceClass CBlockDevice::Class{"CBlockDevice", 2, &CreateDevice<CBlockDevice>};
