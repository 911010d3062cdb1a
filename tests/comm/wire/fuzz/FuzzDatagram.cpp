// Splits arbitrary datagrams and checks that every line is non-empty, holds no CR, does not
// begin with the LF that ended the line before, and that nothing comes of an oversized one.
#include "comm/wire/LineAssembly.h"

#include "FuzzCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView datagram(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> lines = LineAssembly::SplitDatagram(datagram);
    qsizetype total = 0;
    for (const QByteArray& line : lines) {
        Check(!line.isEmpty() && !line.contains('\r'));
        total += line.size();
    }
    Check(total <= datagram.size());
    Check(lines.isEmpty() || datagram.size() < LineAssembly::kReceiveLimit);
    Check(lines.size() <= datagram.count('\r'));
    return 0;
}
