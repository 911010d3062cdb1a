/*
 * Runs the inherited serial reader at 115200, because this class's kBaudRate hides the base's.
 */
#include "comm/wire/CSerialPort2.h"

CSerialPort2::CSerialPort2(const CCommTiming& timing)
    : CSerialPort(timing, kBaudRate, LineAssembly::ERule::Card) {}
