/*
 * Checks what CFileTypeRegistration writes below a data and a config directory, and how it quotes
 * the program path. The fixture points both directories into a temporary home, so the user's real
 * associations are not touched. The first tests call Register and read the resulting files back,
 * including a default list that already has contents; the later ones call ExecLine and
 * DesktopEntry directly and need no files.
 */
#include "app/CFileTypeRegistration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that is missing or cannot be opened reads as empty, so the content checks fail on it
// instead of needing a check of their own.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& content) {
    // Opening a file for writing does not create its directories, and in a fresh home they do not
    // exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class CFileTypeRegistrationTest : public ::testing::Test {
protected:
    // Must stay declared before m_registration, whose initializer takes its paths from it. Each
    // test gets a new directory, which is removed with the fixture.
    QTemporaryDir m_home;
    CFileTypeRegistration m_registration{m_home.filePath(QStringLiteral("data")),
                                         m_home.filePath(QStringLiteral("config"))};
};

TEST_F(CFileTypeRegistrationTest, WritesTheTypeTheEntryAndTheDefaultOnce) {
    EXPECT_TRUE(m_registration.Register(QStringLiteral("/opt/veska/bolvar")));
    const QByteArray mime = Read(m_registration.MimePath());
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.bus2\"/>"));
    EXPECT_TRUE(mime.contains("<comment>Veska Document</comment>"));
    const QByteArray entry = Read(m_registration.DesktopPath());
    EXPECT_TRUE(entry.contains("Exec=\"/opt/veska/bolvar\" %f\n"));
    EXPECT_TRUE(entry.contains("MimeType=application/x-veska-document;\n"));
    EXPECT_EQ(Read(m_registration.MimeAppsPath()),
              QByteArray("[Default Applications]\napplication/x-veska-document=veska2.desktop;\n"));

    // Nothing but the type, the entry and the default list.
    QStringList written;
    for (QDirIterator it(m_home.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written.append(QDir(m_home.path()).relativeFilePath(it.next()));
    // The iterator gives no fixed order, so the names are sorted to match the list below.
    written.sort();
    EXPECT_EQ(written, QStringList({QStringLiteral("config/mimeapps.list"),
                                    QStringLiteral("data/applications/veska2.desktop"),
                                    QStringLiteral("data/mime/packages/x-veska-document.xml")}));

    const QFileInfo before(m_registration.MimePath());
    EXPECT_FALSE(m_registration.Register(QStringLiteral("/opt/veska/bolvar")));
    EXPECT_EQ(QFileInfo(m_registration.MimePath()).lastModified(), before.lastModified());
}

TEST_F(CFileTypeRegistrationTest, TheUsersOwnDefaultAndOtherEntriesStay) {
    // The type already has a default here, so the file must come back byte for byte, with the
    // section before it intact.
    const QByteArray mine = "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                            "application/x-veska-document=other.desktop;\ntext/plain=editor.desktop;\n";
    Write(m_registration.MimeAppsPath(), mine);
    m_registration.Register(QStringLiteral("/opt/veska/bolvar"));
    EXPECT_EQ(Read(m_registration.MimeAppsPath()), mine);

    // Now the section exists without the type: the new line belongs at the end of that section,
    // ahead of the blank line and [Other], not at the end of the file.
    Write(m_registration.MimeAppsPath(),
          "[Default Applications]\ntext/plain=editor.desktop;\n\n[Other]\nx=y\n");
    m_registration.Register(QStringLiteral("/opt/veska/bolvar"));
    EXPECT_EQ(Read(m_registration.MimeAppsPath()),
              QByteArray("[Default Applications]\ntext/plain=editor.desktop;\n"
                         "application/x-veska-document=veska2.desktop;\n\n[Other]\nx=y\n"));
}

class CExecLineTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(CExecLineTest, QuotesTheProgramAsTheEntryFormatAsks) {
    EXPECT_EQ(CFileTypeRegistration::ExecLine(QString::fromUtf8(GetParam().first)).toStdString(),
              GetParam().second);
}

// Two layers of escaping add up, besides those of the C++ literals. Quoting puts a backslash
// before a dollar sign, quote or backslash, and the entry's string format then doubles each
// backslash. A dollar sign thus gets two in front, and a single backslash becomes four. A percent
// sign is doubled because %f is a field code, and a line break becomes a backslash and an n.
INSTANTIATE_TEST_SUITE_P(Paths, CExecLineTest,
                         ::testing::Values(std::pair{"/usr/bin/bolvar", "\"/usr/bin/bolvar\" %f"},
                                           std::pair{"/home/a b/bolvar", "\"/home/a b/bolvar\" %f"},
                                           std::pair{"/x/$HOME/\"q\"", "\"/x/\\\\$HOME/\\\\\"q\\\\\"\" %f"},
                                           std::pair{"/x/50%/a\\b", "\"/x/50%%/a\\\\\\\\b\" %f"},
                                           std::pair{"/x/a\nExec=/tmp/evil\r\tb",
                                                     "\"/x/a\\nExec=/tmp/evil\\r\\tb\" %f"}));

TEST(CDesktopEntryTest, AProgramPathWithALineBreakStaysOnTheExecLine) {
    const QStringList lines =
        CFileTypeRegistration::DesktopEntry(QStringLiteral("/x/a\nExec=/tmp/evil")).split(u'\n');
    // Splitting at real line breaks shows whether the path's own break was escaped: left raw, it
    // would start a second line with Exec= and the count would be 2.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Exec="))).size(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"/x/a\\nExec=/tmp/evil\" %f")));
}

} // namespace
