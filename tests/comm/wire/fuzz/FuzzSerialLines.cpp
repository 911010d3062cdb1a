// Feeds arbitrary bytes to a serial line rule, whole and in pieces, and checks what a session
// may rely on: every line is non-empty and below the receive limit, a card line holds no CR
// or LF, a clock line holds none unless it is a whole display frame, and the pieces give the
// same lines as the whole.
#include "comm/wire/LineAssembly.h"

#include "FuzzCheck.h"

#include <cstdint>

#ifndef FUZZ_RULE
#error "FUZZ_RULE names the line rule"
#endif

namespace {

using LineAssembly::ERule;

constexpr ERule kRule = ERule::FUZZ_RULE;

bool IsFrame(const QByteArray& line) {
    return line.startsWith("DD") && line.size() > 4 && line.size() == LineAssembly::FrameLength(line[4]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    LineAssembly::CLineBuffer whole;
    QList<QByteArray> wholeLines;
    LineAssembly::Assemble(kRule, whole, bytes, wholeLines);

    LineAssembly::CLineBuffer pieces;
    QList<QByteArray> pieceLines;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        LineAssembly::Assemble(kRule, pieces, bytes.sliced(at, std::min(piece, bytes.size() - at)),
                               pieceLines);
    Check(wholeLines == pieceLines);
    Check(whole.bytes == pieces.bytes);
    Check(whole.bytes.size() <= LineAssembly::kReceiveLimit);

    for (const QByteArray& line : wholeLines) {
        Check(!line.isEmpty() && line.size() < LineAssembly::kReceiveLimit);
        const bool hasEnd = line.contains('\r') || line.contains('\n');
        Check(!hasEnd || (kRule == ERule::Clock && IsFrame(line)));
        Check(!line.startsWith("DD") || kRule == ERule::Card || IsFrame(line));
    }
    return 0;
}
