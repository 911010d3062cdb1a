#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>

// One choice of a named option list: the id stored in documents, the text a combo box
// shows, and a second text some printouts use.
struct COptionItem {
    int id = 0;
    QString text;
    QString text2;
};

// The button engraving parameters of the ENGRAVE section; all zero until the file sets them.
struct CEngraveParams {
    int nButtonW = 0;
    int nButtonH = 0;
    int nScaleX = 0;
    int nTextH = 0;
    int nLineGapY = 0;
    int nLineGapX = 0;
    int nColCount = 0;
    int nRowCount = 0;
    QString strLineSep; // at most 8 characters
    QString strFont;    // at most 63 characters
    std::array<int, 16> anCol{};
    std::array<int, 16> anRow{};
};

// The combo-box lists, help texts and engraving parameters read once at start-up from
// "QUORVELCONFIG.TXT" beside the program, with built-in relay-type lists when the file
// cannot be read.
class COptionLists {
public:
    static constexpr const char* kFileName = "QUORVELCONFIG.TXT";

    // The option file beside the program.
    static QString ProgramFilePath();
    // Reads the option file; when that fails, adds the built-in relay-type lists.
    bool Load(const QString& path = ProgramFilePath());
    // Reads the file at path; FALSE when it cannot be opened or reading stops early.
    bool ReadFile(const QString& path);
    // Parses the text of an option file; FALSE when reading stops early.
    bool Parse(const QByteArray& content);
    void AddBuiltInLists();
    void Clear();

    // The list of that name (exact letter case), or none.
    const QList<COptionItem>* GetList(const QString& name) const;
    // The text or second text of the first item with that id; empty when there is none.
    QString GetListText(const QString& name, int id) const;
    QString GetListText2(const QString& name, int id) const;
    // The text of that name; text stays unchanged when there is none.
    void GetText(const QString& name, QString& text) const;
    const CEngraveParams& Engrave() const { return m_engrave; }

private:
    const COptionItem* FindItem(const QString& name, int id) const;

    QHash<QString, QList<COptionItem>> m_lists;
    QHash<QString, QString> m_texts;
    CEngraveParams m_engrave;
};

// The program's one set of option lists.
extern COptionLists theOptionLists;
