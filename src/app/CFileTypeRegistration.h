#pragma once

#include <QString>

// The ".bus2" job file type on the desktop, the freedesktop way: a shared-mime-info type and
// a desktop entry under the user's data folder, and this program as the type's default
// handler where the user has none. Each file is written only when missing or different.
class CFileTypeRegistration {
public:
    static constexpr const char* kMimeType = "application/x-veska-document";
    static constexpr const char* kDesktopFile = "veska2.desktop";

    // dataDir: the user's data folder ("~/.local/share"); configDir: the user's
    // configuration folder, which holds "mimeapps.list".
    CFileTypeRegistration(QString dataDir, QString configDir);

    // The command line of the desktop entry: program quoted as the entry format asks.
    static QString ExecLine(const QString& program);
    static QString MimeXml();
    static QString DesktopEntry(const QString& program);

    // Writes what is missing; TRUE when the mime database needs to be rebuilt.
    bool Register(const QString& program);
    QString MimePath() const;
    QString DesktopPath() const;
    QString MimeAppsPath() const;

private:
    static bool WriteIfDifferent(const QString& path, const QByteArray& content);
    void SetDefaultHandlerIfNone();

    QString m_strDataDir;
    QString m_strConfigDir;
};
