/*
 * Registers the job file type for the current user by generating a mime description and a desktop
 * entry and adding a line to the user's list of default applications. Register runs the three
 * steps in that order, and each goes through WriteIfDifferent, so a start that finds everything up
 * to date writes nothing. Its result covers the mime description alone, which tells the caller
 * whether the mime database has to be rebuilt. The texts are built by static functions that touch
 * no files.
 */
#include "app/CFileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

CFileTypeRegistration::CFileTypeRegistration(QString dataDir, QString configDir)
    : m_strDataDir(std::move(dataDir)), m_strConfigDir(std::move(configDir)) {}

QString CFileTypeRegistration::MimePath() const {
    return m_strDataDir + QStringLiteral("/mime/packages/x-veska-document.xml");
}

QString CFileTypeRegistration::DesktopPath() const {
    return m_strDataDir + QStringLiteral("/applications/") + QString::fromLatin1(kDesktopFile);
}

QString CFileTypeRegistration::MimeAppsPath() const {
    return m_strConfigDir + QStringLiteral("/mimeapps.list");
}

// Inside double quotes the entry format reserves '"', '`', '$' and '\\', each escaped by a
// backslash, and the value's own escaping doubles every backslash; '%' is a field code. A
// line break, tab or carriage return goes in as the value's escape, so that a path holding
// one can never end the line and start another key of the entry.
QString CFileTypeRegistration::ExecLine(const QString& program) {
    // Two layers of escaping are applied in one pass. A backslash comes out as four, and a quote,
    // backquote or dollar sign as two backslashes and the character. The path /opt/50%/a$b thus
    // gives "/opt/50%%/a\\$b" %f.
    QString quoted;
    for (const QChar c : program) {
        if (c == u'\\')
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == u'"' || c == u'`' || c == u'$')
            quoted += QStringLiteral("\\\\") + c;
        else if (c == u'%')
            quoted += QStringLiteral("%%");
        else if (c == u'\n')
            quoted += QStringLiteral("\\n");
        else if (c == u'\t')
            quoted += QStringLiteral("\\t");
        else if (c == u'\r')
            quoted += QStringLiteral("\\r");
        else
            quoted += c;
    }
    // The field code stays outside the quotes, so that the launcher replaces it with the file to
    // open.
    return u'"' + quoted + QStringLiteral("\" %f");
}

QString CFileTypeRegistration::MimeXml() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Veska Document</comment>\n"
                          "    <glob pattern=\"*.bus2\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QString::fromLatin1(kMimeType));
}

// Both values go into one arg call, which fills the places in a single pass. With two chained
// calls, a program path holding %2 would have that part replaced by the mime type.
QString CFileTypeRegistration::DesktopEntry(const QString& program) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Veska 2\n"
                          "Comment=Design, document and program a lighting-control bus\n"
                          "Exec=%1\n"
                          "MimeType=%2;\n"
                          "Terminal=false\n"
                          "Categories=Office;Engineering;\n")
        .arg(ExecLine(program), QString::fromLatin1(kMimeType));
}

// TRUE means that new content reached the disk; FALSE covers both an identical file and a failed
// write. QSaveFile writes to a temporary file and replaces the old one on commit, so a write that
// fails halfway leaves the old content in place.
bool CFileTypeRegistration::WriteIfDifferent(const QString& path, const QByteArray& content) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return false;
    current.close();
    // The folders may not exist yet in a new user account, and QSaveFile does not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

bool CFileTypeRegistration::Register(const QString& program) {
    const bool mimeChanged = WriteIfDifferent(MimePath(), MimeXml().toUtf8());
    WriteIfDifferent(DesktopPath(), DesktopEntry(program).toUtf8());
    SetDefaultHandlerIfNone();
    return mimeChanged;
}

// A default the user or another program set stays as it is. The list is edited as text: its
// keys hold '/', which a settings file would read as groups.
void CFileTypeRegistration::SetDefaultHandlerIfNone() {
    const QString section = QStringLiteral("[Default Applications]");
    // The equals sign belongs to the key, so a longer type name that merely begins the same way is
    // not taken for this one.
    const QString key = QString::fromLatin1(kMimeType) + u'=';
    QStringList lines;
    QFile current(MimeAppsPath());
    if (current.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(current.readAll()).split(u'\n');
    current.close();
    // Trailing empty lines are dropped because the write at the end adds one line break of its
    // own.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Stays -1 until the section is found, then points just past its last line that is not empty.
    // With the section header at index 0, one entry at 1, a blank line at 2 and another header at
    // 3, it ends as 2, and the new entry lands before the blank line.
    qsizetype insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(u'[')) {
            if (inSection)
                break;
            inSection = line == section;
            if (inSection)
                insertAt = i + 1;
            continue;
        }
        if (inSection) {
            if (line.startsWith(key))
                return;
            if (!line.isEmpty())
                insertAt = i + 1;
        }
    }
    const QString entry = key + QString::fromLatin1(kDesktopFile) + u';';
    // Without the section, it is added at the end, set off by a blank line if the file holds
    // anything.
    if (insertAt < 0) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(section);
        lines.append(entry);
    } else {
        lines.insert(insertAt, entry);
    }
    WriteIfDifferent(MimeAppsPath(), (lines.join(u'\n') + u'\n').toUtf8());
}
