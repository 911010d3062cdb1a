#pragma once

#include <QList>
#include <QString>

// Text rules shared by the job file, the option lists and every name comparison.
namespace TextRules {

// A decimal number as the stored formats hold it: leading blanks, a sign, then digits; text
// behind the digits is ignored and no digits read as 0. Values from 2^31 to 2^32-1 read back
// as the same 32-bit pattern (so "4294967295" is -1); beyond 32 bits the value saturates.
int ReadDecimal(QStringView text);
int ReadDecimal(QByteArrayView text);
// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigit(char c);

// The text without the blanks (space, tab to CR) around it, as the C library sees white
// space: a no-break space is text.
QStringView TrimBlanks(QStringView text);

// "Ignoring case" means ASCII letters only, as the C locale compares.
bool EqualsNoCase(QStringView a, QStringView b);
int CompareNoCase(QStringView a, QStringView b);

// The lines of a multi-line text (a comment, a load list): a break is CR LF, a lone CR or a
// lone LF; after a CR only a following LF belongs to the break. Nothing else is dropped, and
// a text without breaks is one line (an empty text, one empty line).
QList<QStringView> SplitLines(QStringView text);

} // namespace TextRules
