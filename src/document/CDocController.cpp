/*
 * Carries out New, Open, Save and Save As on one document and keeps the list of recent files. New
 * and Open first pass SaveModified, which may itself save, and the saves all end in SaveTo. A
 * false result means refused, cancelled or failed, and stops the steps that would follow. A
 * successful open or save puts its path at the top of the list and stores the list at once.
 */
#include "document/CDocController.h"

#include "document/CBolvarDoc.h"
#include "platform/CPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kRecentGroup = QStringLiteral("Recent File List");

QString RecentKey(int i) {
    return QStringLiteral("File%1").arg(i + 1);
}

} // namespace

CDocController::CDocController(CBolvarDoc& doc, CPrompt& prompt, QSettings& settings)
    : m_doc(doc), m_prompt(prompt), m_settings(settings) {
    m_settings.beginGroup(kRecentGroup);
    // Empty entries are left out, so a gap in the stored numbering closes up in the list.
    for (int i = 0; i < kRecentFiles; ++i) {
        const QString path = m_settings.value(RecentKey(i)).toString();
        if (!path.isEmpty())
            m_recent.append(path);
    }
    m_settings.endGroup();
}

QString CDocController::Title() const {
    return m_doc.GetTitle();
}

bool CDocController::SaveModified() {
    if (!m_doc.IsModified())
        return true;
    const CPrompt::Answer answer =
        m_prompt.ShowMessage(QStringLiteral("Save changes to %1?").arg(m_doc.GetTitle()),
                             CPrompt::Icon::Warning, CPrompt::Buttons::YesNoCancel);
    // Yes lets the caller go on only if the save succeeds: cancelling the path question of a job
    // without a file also stops New, Open or Exit.
    if (answer == CPrompt::Answer::Yes)
        return FileSave();
    return answer == CPrompt::Answer::No;
}

bool CDocController::FileNew() {
    return SaveModified() && m_doc.OnNewDocument();
}

bool CDocController::FileOpen(const QString& path) {
    if (!SaveModified())
        return false;
    // Made absolute before use, so the recent entry still finds the file after the working
    // directory changes.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!m_doc.OnOpenDocument(absolute))
        return false;
    AddRecentFile(absolute);
    return true;
}

bool CDocController::FileSave() {
    if (m_doc.GetPathName().isEmpty())
        return FileSaveAs();
    return SaveTo(m_doc.GetPathName());
}

bool CDocController::AutoSave() {
    return m_doc.CanSaveUnasked() && SaveTo(m_doc.GetPathName());
}

bool CDocController::FileSaveAs() {
    if (!m_chooseSavePath)
        return false;
    const QString proposed = m_doc.GetPathName().isEmpty() ? m_doc.GetTitle() : m_doc.GetPathName();
    const QString path = m_chooseSavePath(proposed);
    return !path.isEmpty() && SaveTo(path);
}

bool CDocController::SaveTo(const QString& path) {
    if (!m_doc.OnSaveDocument(QFileInfo(path).absoluteFilePath()))
        return false;
    // The path comes from the document after the save, not from the argument.
    AddRecentFile(m_doc.GetPathName());
    return true;
}

void CDocController::AddRecentFile(const QString& path) {
    // Removing the path first keeps it from appearing twice and lets a file used again move to the
    // top.
    m_recent.removeAll(path);
    m_recent.prepend(path);
    while (m_recent.size() > kRecentFiles)
        m_recent.removeLast();
    StoreRecentFiles();
}

void CDocController::StoreRecentFiles() {
    m_settings.beginGroup(kRecentGroup);
    // An empty key removes all keys of the open group, so entries of a longer earlier list do not
    // linger. It must stay after beginGroup, or it would clear the whole settings.
    m_settings.remove(QString());
    for (int i = 0; i < m_recent.size(); ++i)
        m_settings.setValue(RecentKey(i), QDir::toNativeSeparators(m_recent[i]));
    m_settings.endGroup();
    m_settings.sync();
}
