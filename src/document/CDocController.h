#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CBolvarDoc;
class CPrompt;
class QSettings;

// The one job of the program as the File menu sees it: the question whether to save before
// New, Open and Exit, Save and Save As, and the list of the four files used last.
class CDocController {
public:
    static constexpr int kRecentFiles = 4;

    // The settings hold the "Recent File List" section.
    CDocController(CBolvarDoc& doc, CPrompt& prompt, QSettings& settings);

    // Asks the user for the path to save to (the ".bus2" file dialog); an empty answer
    // cancels. Given the path proposed.
    void SetSavePathChooser(std::function<QString(const QString&)> chooser) {
        m_chooseSavePath = std::move(chooser);
    }

    static QString FileFilter() { return QStringLiteral("Veska 2 Files (*.bus2)"); }
    static QString DefaultExtension() { return QStringLiteral("bus2"); }

    // "Save changes to ...?" for a modified job: Yes saves, No goes on, Cancel stops.
    bool SaveModified();
    bool FileNew();
    bool FileOpen(const QString& path);
    bool FileSave();
    bool FileSaveAs();
    // Saves the job to its own file as Save does, but only when that asks the user nothing:
    // false, with nothing written, for a job never saved.
    bool AutoSave();
    // Saves to path (the chooser's answer); the recent list follows the path written.
    bool SaveTo(const QString& path);
    // TRUE when the program may end.
    bool CanExit() { return SaveModified(); }

    QStringList RecentFiles() const { return m_recent; }
    QString Title() const;

private:
    void AddRecentFile(const QString& path);
    void StoreRecentFiles();

    CBolvarDoc& m_doc;
    CPrompt& m_prompt;
    QSettings& m_settings;
    QStringList m_recent;
    std::function<QString(const QString&)> m_chooseSavePath;
};
