#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// One ".bus2" job file in memory, read or written as pairs of a code line and a value line.
// The record operations here are the only way any reader or writer touches the file.
class CJobArchive {
public:
    enum class Mode { Load, Store };

    static CJobArchive ForLoading(QByteArray data) { return CJobArchive(Mode::Load, std::move(data)); }
    static CJobArchive ForStoring() { return CJobArchive(Mode::Store, QByteArray()); }

    bool IsLoading() const { return m_mode == Mode::Load; }
    bool IsStoring() const { return m_mode == Mode::Store; }

    // The bytes written so far.
    const QByteArray& Data() const { return m_data; }
    // The number of the last line read, counting from 1.
    int LineNumber() const { return m_nLine; }

    // The next pair: its code, and the value with each 0x1F turned back into CR LF; -1 at the
    // end of the file.
    int ReadPair(QString& value);
    // Reads pairs until one has the code; a value given on entry must match, ignoring case.
    bool FindPair(QString& value, int code);
    // Reads pairs until one has exactly the code; FALSE at the first smaller code.
    bool SkipTo(int code);
    // The next pair of a record or block that ends with endCode; nested blocks it does not
    // expect are passed over, and -1 reports a broken structure.
    int ReadField(QString& value, int endCode);

    // The elements of a list block opened by listCode (4, 6 or 8), up to its end code
    // listCode + 1. Each element start (listCode + 2) is handed to readElement, which reads
    // that element to its end; FALSE from it, or a smaller code, fails the list.
    bool ReadList(int listCode, const std::function<bool()>& readElement);

    // The fields of one numbered list element, up to its end code. Code 12 is its number: a
    // number outside 1..count passes the rest of the element over. Every other field goes to
    // readField with the element's index (-1 before its number); FALSE from it breaks the
    // element. Block starts up to lastBlockCode reach readField too.
    using FieldReader = std::function<bool(int index, int code, const QString& value)>;
    bool ReadElement(int endCode, int count, const FieldReader& readField, int lastBlockCode = 0);
    // A list block whose elements are all read by ReadElement, each up to its end code
    // listCode + 3 among count elements.
    bool ReadElements(int listCode, int count, const FieldReader& readField, int lastBlockCode = 0);

    // A text line: each CR becomes 0x1F, each LF is dropped.
    void WriteLine(QStringView text);
    // The prefix immediately followed by the unsigned value, as one line.
    void WriteUInt(quint32 value, QStringView prefix = {});

    // A code line followed by its value line.
    void WriteTextField(int code, QStringView text);
    void WriteUIntField(int code, quint32 value, QStringView prefix = {});

    // One numbered element: (startCode, name and number), (12, number), the fields that
    // writeFields writes, and (startCode + 1, "END" and name).
    void WriteElement(int startCode, QStringView name, int number, const std::function<void()>& writeFields);
    // A list block of count elements as ReadList reads it: (listCode, listName), each element
    // under code listCode + 2 with writeFields given its index, and (listCode + 1, "END" and
    // listName).
    void WriteList(int listCode, QStringView listName, QStringView name, int count,
                   const std::function<void(int index)>& writeFields);

    // Readers keep a field's value when the number read lies outside its range.
    static bool StoreInRange(int& field, const QString& value, int low, int high);

private:
    // One line without its end of line (LF or CR LF); FALSE when nothing is left.
    bool ReadLine(QByteArrayView& line);

    CJobArchive(Mode mode, QByteArray data) : m_mode(mode), m_data(std::move(data)) {}

    Mode m_mode;
    QByteArray m_data;
    qsizetype m_nPos = 0;
    int m_nLine = 0;
};
