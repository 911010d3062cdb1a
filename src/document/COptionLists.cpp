/*
 * Turns the option file's text into named combo lists, help texts and engraving parameters, and
 * answers lookups in them by name and id. Load reads the file through ReadFile and Parse, and
 * falls back on the built-in relay lists when either fails. Parse walks the lines as
 * blank-separated sections: the first line gives name and kind, the following lines go to the
 * handler of that kind. A combo list is gathered locally and enters the shared hash only when its
 * section closes, whereas texts and engraving values are stored line by line.
 */
#include "document/COptionLists.h"

#include "platform/CAnsiCodec.h"
#include "platform/TextRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

COptionLists theOptionLists;

namespace {

// None means that the next non-blank line is read as a section header.
enum class ESection { None, Combo, Text, Engrave };
// Ignored skips just the line, while Stop makes Parse give up the rest of the file.
enum class EItemLine { Item, Ignored, Stop };

// The file is trimmed the way the C library sees white space: a no-break space is text.
QString TrimBlanks(QStringView text) {
    return TextRules::TrimBlanks(text).toString();
}

// A COMBO line: second text, a comma, the text, '=' and the id. A line without a comma
// ends the reading.
EItemLine ParseComboItem(QStringView line, COptionItem& item) {
    // Leading commas are skipped and do not count as the separator: ",A,B=5" gives second text
    // "A", text "B" and id 5, but ",B=5" has no further comma and stops the reading.
    qsizetype start = 0;
    while (start < line.size() && line[start] == u',')
        ++start;
    // A line of nothing but commas is passed over without ending the reading.
    if (start == line.size())
        return EItemLine::Ignored;
    const qsizetype comma = line.indexOf(u',', start);
    if (comma < 0)
        return EItemLine::Stop;
    item.text2 = TrimBlanks(line.sliced(start, comma - start));
    const QStringView rest = line.sliced(comma + 1);
    const qsizetype equals = rest.indexOf(u'=');
    // Without '=' the whole rest is the text and the id is 0. With several, the first one divides
    // text from id.
    item.text = TrimBlanks(equals < 0 ? rest : rest.first(equals));
    item.id = equals < 0 ? 0 : TextRules::ReadDecimal(rest.sliced(equals + 1));
    return EItemLine::Item;
}

// An ENGRAVE line: the key up to the first '=', the value after it, both as they stand.
void StoreEngraveKey(CEngraveParams& params, QStringView line) {
    // No blanks are trimmed around the '=', so a blank before it becomes part of the key and the
    // key then matches none of the names below. Unmatched keys are dropped without ending the
    // reading.
    const qsizetype equals = line.indexOf(u'=');
    const QStringView key = equals < 0 ? line : line.first(equals);
    const QStringView value = equals < 0 ? QStringView() : line.sliced(equals + 1);
    const int number = TextRules::ReadDecimal(value);
    struct IntKey {
        const char16_t* name;
        int CEngraveParams::*field;
    };
    // Maps the single-number keys to their fields through member pointers; a new key of this sort
    // needs just another row here. A repeated key overwrites the earlier value.
    static const IntKey kIntKeys[] = {
        {u"SCALEX", &CEngraveParams::nScaleX},     {u"TEXTH", &CEngraveParams::nTextH},
        {u"LINEGAPY", &CEngraveParams::nLineGapY}, {u"LINEGAPX", &CEngraveParams::nLineGapX},
        {u"BUTTONW", &CEngraveParams::nButtonW},   {u"BUTTONH", &CEngraveParams::nButtonH},
    };
    for (const IntKey& k : kIntKeys) {
        if (TextRules::EqualsNoCase(key, k.name)) {
            params.*k.field = number;
            return;
        }
    }
    // COL and ROW may be repeated, and each line adds one number in file order. From the
    // seventeenth on, numbers are dropped, so the count never exceeds the array.
    auto append = [number](std::array<int, 16>& values, int& count) {
        if (count < static_cast<int>(values.size()))
            values[static_cast<std::size_t>(count++)] = number;
    };
    if (TextRules::EqualsNoCase(key, u"FONT"))
        params.strFont = value.left(63).toString();
    else if (TextRules::EqualsNoCase(key, u"LINESEP"))
        params.strLineSep = value.left(8).toString();
    else if (TextRules::EqualsNoCase(key, u"COL"))
        append(params.anCol, params.nColCount);
    else if (TextRules::EqualsNoCase(key, u"ROW"))
        append(params.anRow, params.nRowCount);
}

} // namespace

QString COptionLists::ProgramFilePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kFileName));
}

// The answer is true even when the fallback was used. If reading stopped halfway, the lists
// entered before that point stay, and the built-in ones are added to them, replacing lists of the
// same name.
bool COptionLists::Load(const QString& path) {
    if (!ReadFile(path))
        AddBuiltInLists();
    return true;
}

bool COptionLists::ReadFile(const QString& path) {
    // Reset before the file is opened, so a file that cannot be opened leaves zeros rather than
    // earlier engraving values. Lists and texts are not reset here; entries from an earlier read
    // stay until they are replaced or Clear is called.
    m_engrave = CEngraveParams();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return Parse(file.readAll());
}

bool COptionLists::Parse(const QByteArray& content) {
    ESection section = ESection::None;
    QString name;
    QList<COptionItem> list;
    // Closes a section. Only a named COMBO section is stored, even if it has no items, and a later
    // section of the same name replaces the earlier list. List and name are emptied in each case
    // so that nothing leaks into the next section.
    auto enterList = [&] {
        if (section == ESection::Combo && !name.isEmpty())
            m_lists.insert(name, list);
        list.clear();
        name.clear();
    };
    const QList<QByteArray> lines = content.split('\n');
    for (const QByteArray& raw : lines) {
        // Splitting at '\n' leaves the '\r' of Windows line ends on the line; trimming takes it
        // off, so such a blank line still counts as empty and closes its section.
        const QString line = TrimBlanks(CAnsiCodec::Decode(raw));
        if (line.isEmpty()) {
            // Must run before the section is set to None, because enterList looks at the section
            // to decide whether there is a list to store.
            enterList();
            section = ESection::None;
            continue;
        }
        switch (section) {
        case ESection::None: {
            const qsizetype equals = line.indexOf(u'=');
            name = equals < 0 ? line : line.left(equals);
            // The kind ends at a second '=': "LAMPS=COMBO=x" gives name "LAMPS" and kind "COMBO".
            // An unknown or absent kind leaves the section at None, so the following line is tried
            // as a header again.
            const QString kind = equals < 0 ? QString() : line.mid(equals + 1).section(u'=', 0, 0);
            if (TextRules::EqualsNoCase(kind, u"COMBO")) {
                section = ESection::Combo;
            } else if (TextRules::EqualsNoCase(kind, u"TEXT")) {
                section = ESection::Text;
            } else if (TextRules::EqualsNoCase(kind, u"ENGRAVE")) {
                // Only the counts start over, so a second ENGRAVE section refills the columns and
                // rows but keeps the other parameters until it sets them itself.
                m_engrave.nColCount = 0;
                m_engrave.nRowCount = 0;
                section = ESection::Engrave;
            }
            break;
        }
        case ESection::Combo: {
            COptionItem item;
            const EItemLine kind = ParseComboItem(line, item);
            // The list being gathered is lost here, since enterList has not run for it; sections
            // closed earlier remain stored.
            if (kind == EItemLine::Stop)
                return false;
            if (kind == EItemLine::Item)
                list.append(item);
            break;
        }
        case ESection::Text:
            // Each line replaces the one before under the same name, so the last line of the
            // section is what GetText finds.
            m_texts.insert(name, line);
            break;
        case ESection::Engrave:
            StoreEngraveKey(m_engrave, line);
            break;
        }
    }
    // Stores a list whose section runs to the end of the file without a closing blank line.
    enterList();
    return true;
}

// Inserting replaces lists of the same name. These items have no second text, so GetListText2
// gives an empty string for them.
void COptionLists::AddBuiltInLists() {
    auto build = [](std::initializer_list<std::pair<int, const char*>> entries) {
        QList<COptionItem> items;
        for (const auto& [id, text] : entries)
            items.append(COptionItem{id, QString::fromLatin1(text), QString()});
        return items;
    };
    m_lists.insert(QStringLiteral("RELAY_TYPE_NC"), build({{0, "NC"},
                                                           {1, "SS/NC"},
                                                           {2, "@Z/NC"},
                                                           {3, "SCR/NC"},
                                                           {4, "SPDT"},
                                                           {5, "Space"},
                                                           {6, "DPNC"},
                                                           {7, "DPNO"},
                                                           {8, "NOL"},
                                                           {9, "SPDTC"},
                                                           {128, "Reed"}}));
    m_lists.insert(QStringLiteral("RELAY_TYPE_NO"), build({{0, "NO"},
                                                           {1, "SS/NO"},
                                                           {2, "@Z/NO"},
                                                           {3, "SCR/NO"},
                                                           {4, "DT"},
                                                           {5, "Space"},
                                                           {6, "DP"},
                                                           {128, "Reed"}}));
}

void COptionLists::Clear() {
    m_lists.clear();
    m_texts.clear();
    m_engrave = CEngraveParams();
}

// The pointer leads into the hash itself: it must not be kept across a later Load, Parse or Clear.
// A null result means an unknown name, whereas a known but empty list gives a valid pointer.
const QList<COptionItem>* COptionLists::GetList(const QString& name) const {
    const auto it = m_lists.constFind(name);
    return it == m_lists.constEnd() ? nullptr : &it.value();
}

// Searches in file order, so the first of several items with the same id wins. An unknown list and
// an unknown id both give null, which the two text getters turn into an empty string.
const COptionItem* COptionLists::FindItem(const QString& name, int id) const {
    if (const QList<COptionItem>* list = GetList(name)) {
        for (const COptionItem& item : *list) {
            if (item.id == id)
                return &item;
        }
    }
    return nullptr;
}

QString COptionLists::GetListText(const QString& name, int id) const {
    const COptionItem* item = FindItem(name, id);
    return item ? item->text : QString();
}

QString COptionLists::GetListText2(const QString& name, int id) const {
    const COptionItem* item = FindItem(name, id);
    return item ? item->text2 : QString();
}

// The caller can put a default into text beforehand, and it survives when the name is unknown.
void COptionLists::GetText(const QString& name, QString& text) const {
    const auto it = m_texts.constFind(name);
    if (it != m_texts.constEnd())
        text = it.value();
}
