/*
 * Lays out the job cover page and keeps it in step with the CBolvarDoc that GetBusDoc returns. The
 * constructor builds the widgets empty, and OnInitialUpdate copies the document's strings into
 * them. Edits come back through OnFieldNotify and OnNoteCommitted, which ignore unchanged text,
 * store the new text, call SetModifiedFlag and then FillRevisionList. FillRevisionList refills the
 * list from the document and has ShowNote bring up the note that belongs to the current row.
 */
#include "views/CQuorvelView.h"

#include "document/CBolvarDoc.h"
#include "platform/ControlId.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The fields of one column: label (none for a caption-only field), cover string, caption
// below the field.
struct SField {
    const char* label;
    int cover;
    const char* caption;
};

// The three tables name 8 + 3 + 12 = 23 different cover strings, one for each slot of m_apFields.
// OnInitialUpdate dereferences every slot without a check, so a string dropped from the tables
// would leave a null pointer there. An absent label or caption is an empty string, not a null
// pointer, because BuildFields reads its first character.
constexpr SField kLeftColumn[] = {
    {"Job Name:", CBolvarDoc::CoverJobName, ""},
    {"Job Location:", CBolvarDoc::CoverStreet, "Street"},
    {"Electrical Engineer:", CBolvarDoc::CoverEngineer, ""},
    {"Contact Name:", CBolvarDoc::CoverEngineerContact, ""},
    {"Phone:", CBolvarDoc::CoverEngineerPhone, ""},
    {"Fax:", CBolvarDoc::CoverEngineerFax, ""},
    {"E-Mail:", CBolvarDoc::CoverEngineerEmail, ""},
    {"Date:", CBolvarDoc::CoverDate, ""},
};

constexpr SField kCityRow[] = {
    {"", CBolvarDoc::CoverCity, "City"},
    {"", CBolvarDoc::CoverState, "St."},
    {"", CBolvarDoc::CoverZip, "Zip Code"},
};

constexpr SField kRightColumn[] = {
    {"Electrical Contractor:", CBolvarDoc::CoverContractor, ""},
    {"Contact Name:", CBolvarDoc::CoverContractorContact, ""},
    {"Phone:", CBolvarDoc::CoverContractorPhone, ""},
    {"Fax:", CBolvarDoc::CoverContractorFax, ""},
    {"Site Phone:", CBolvarDoc::CoverSitePhone, ""},
    {"Site Fax:", CBolvarDoc::CoverSiteFax, ""},
    {"Owner:", CBolvarDoc::CoverOwner, ""},
    {"Contact Name:", CBolvarDoc::CoverOwnerContact, ""},
    {"Phone:", CBolvarDoc::CoverOwnerPhone, ""},
    {"Fax:", CBolvarDoc::CoverOwnerFax, ""},
    {"E-Mail:", CBolvarDoc::CoverOwnerEmail, ""},
    {"Modem:", CBolvarDoc::CoverModem, ""},
};

constexpr const char* kExplanation =
    "This sheet will over time detail the entire history of this lighting control system from initial "
    "design, through final design and submittal,\n"
    "through installation and all customer revisions, and finally for implementation of the system "
    "management once this system is installed\n"
    "and functioning. Please fill out the relevant sections for that portion of the job you are involved "
    "with.";

QLabel* Caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

CQuorvelView::CQuorvelView(const CFormLinks& links, QWidget* parent)
    : CBusItemView(kTemplateId, nullptr, links, parent) {
    // The pane that shows the form scrolls it when it is small.
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Job Cover Page"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(BuildFields());
    auto* explanation = new QLabel(QString::fromLatin1(kExplanation), this);
    layout->addWidget(explanation);
    auto* statistics = new QHBoxLayout;
    statistics->addWidget(new QLabel(QStringLiteral("Statistics : "), this));
    m_pStatistics = new QLabel(this);
    ControlId::Set(m_pStatistics, kStatistics);
    statistics->addWidget(m_pStatistics, 1);
    layout->addLayout(statistics);
    layout->addWidget(BuildHistory(), 1);
}

// Runs before the base destructors delete the child widgets, while the members of this class still
// exist.
CQuorvelView::~CQuorvelView() {
    SilenceFocusedField();
}

// The box starts without a parent; adding it to the constructor's layout makes it a child of the
// view, which then owns it and the fields inside.
QWidget* CQuorvelView::BuildFields() {
    auto* box = new QWidget;
    auto* columns = new QHBoxLayout(box);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // The control id and the slot in m_apFields both come from field.cover, and OnFieldNotify gets
    // the slot back by subtracting kFirstField. A field takes two grid columns, label then edit,
    // and a caption goes in the row below the edit.
    auto addField = [&](const SField& field, QGridLayout* into, int row, int column) {
        auto* edit = new CMyEdit(kFirstField + field.cover, box);
        m_apFields[static_cast<std::size_t>(field.cover)] = edit;
        connect(edit, &CMyEdit::Notify, this, &CQuorvelView::OnFieldNotify);
        if (*field.label)
            into->addWidget(Caption(field.label, box), row, column);
        into->addWidget(edit, row, column + 1);
        if (*field.caption)
            into->addWidget(Caption(field.caption, box), row + 1, column + 1);
    };
    int row = 0;
    for (const SField& field : kLeftColumn) {
        addField(field, left, row, 0);
        // A caption occupies a row of its own: Street stands in row 1 with its caption in row 2,
        // so the next free row is 3.
        row += *field.caption ? 2 : 1;
        if (field.cover == CBolvarDoc::CoverStreet) {
            // City, state and zip code share one row.
            auto* city = new QGridLayout;
            // These fields have no labels, so the edits land in columns 1, 3 and 5 of the inner
            // grid, each with its caption beneath.
            for (int k = 0; k < 3; ++k)
                addField(kCityRow[k], city, 0, 2 * k);
            left->addLayout(city, row, 1);
            row += 2;
        }
    }
    row = 0;
    for (const SField& field : kRightColumn)
        addField(field, right, row++, 0);
    // row is 12 here, just past the right column's last field, and the left column ends at row 10.
    // In both grids the spare height therefore goes to an empty row and the fields stay together
    // at the top.
    left->setRowStretch(row, 1);
    right->setRowStretch(row, 1);
    return box;
}

QWidget* CQuorvelView::BuildHistory() {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    m_pRevisions = new QListWidget(box);
    ControlId::Set(m_pRevisions, kRevisionList);
    m_pNote = new CMyTextEdit(kRevisionNote, box);
    layout->addWidget(m_pRevisions, 1);
    layout->addWidget(m_pNote, 2);
    connect(m_pRevisions, &QListWidget::currentRowChanged, this, &CQuorvelView::OnRevisionChosen);
    connect(m_pNote, &CMyTextEdit::Notify, this, &CQuorvelView::OnNoteCommitted);
    box->setMinimumHeight(120);
    return box;
}

void CQuorvelView::OnInitialUpdate() {
    CBolvarDoc* bus = GetBusDoc();
    if (!bus)
        return;
    for (std::size_t k = 0; k < m_apFields.size(); ++k)
        m_apFields[k]->setText(bus->m_astrCover[k]);
    m_pStatistics->setText(bus->GetStatistics());
    // A job shown anew shows its latest revision.
    m_pRevisions->blockSignals(true);
    // An emptied list has no current row, so FillRevisionList remembers -1 and picks the last
    // entry. Without this the row chosen for the previous contents would be kept.
    m_pRevisions->clear();
    m_pRevisions->blockSignals(false);
    FillRevisionList();
}

void CQuorvelView::FillRevisionList() {
    CBolvarDoc* bus = GetBusDoc();
    if (!bus)
        return;
    // OnRevisionChosen calls this method from currentRowChanged, so clearing and selecting with
    // signals on would enter it again in the middle of the rebuild.
    const QSignalBlocker quiet(m_pRevisions);
    const int remembered = m_pRevisions->currentRow();
    m_pRevisions->clear();
    QString entry;
    for (int i = 0; bus->GetRevision(i, entry); ++i)
        m_pRevisions->addItem(entry);
    const int count = m_pRevisions->count();
    // With 3 revisions a remembered row 1 is kept, while -1 gives row 2, the newest. With none the
    // result is -1 and no row is current.
    m_pRevisions->setCurrentRow(remembered >= 0 && remembered < count ? remembered : count - 1);
    ShowNote(m_pRevisions->currentRow());
}

// Only the newest revision's note can be edited; with no revision the field stays open.
void CQuorvelView::ShowNote(int revision) {
    // The document is not checked here because FillRevisionList has already returned when there is
    // none. A negative revision means an empty list.
    QString note;
    if (revision < 0 || !GetBusDoc()->GetRevisionNote(revision, note))
        return;
    m_pNote->SetCrLfText(note);
    // The newest revision is the last row: of 3, rows 0 and 1 are read-only and row 2 can be
    // edited.
    m_pNote->setReadOnly(revision < m_pRevisions->count() - 1);
}

// Maps the control id back to a cover string, so id 1003 is slot 3, and ignores ids outside the
// range as well as codes other than 2. Unchanged text returns early, so merely passing through a
// field does not mark the job modified.
void CQuorvelView::OnFieldNotify(int id, int code) {
    CBolvarDoc* bus = GetBusDoc();
    const int k = id - kFirstField;
    if (!bus || code != 2 || k < 0 || k >= CBolvarDoc::kCoverCount)
        return;
    const QString text = m_apFields[static_cast<std::size_t>(k)]->text();
    QString& stored = bus->m_astrCover[static_cast<std::size_t>(k)];
    if (text == stored)
        return;
    stored = text;
    bus->SetModifiedFlag(true);
    // A change may have opened a new revision.
    FillRevisionList();
}

void CQuorvelView::OnRevisionChosen() {
    FillRevisionList();
}

// Only a changed note marks the job modified. A note typed before the job has any revision
// goes into the revision that the change opens.
void CQuorvelView::OnNoteCommitted() {
    CBolvarDoc* bus = GetBusDoc();
    if (!bus || m_pNote->isReadOnly())
        return;
    int revision = m_pRevisions->currentRow();
    if (revision < 0 && m_pRevisions->count() > 0) {
        // With signals on, selecting the row would reload the note through FillRevisionList and
        // overwrite the typed text before it is read below.
        const QSignalBlocker quiet(m_pRevisions);
        m_pRevisions->setCurrentRow(revision = 0);
    }
    const QString text = m_pNote->GetCrLfText();
    QString stored;
    const bool known = revision >= 0 && bus->GetRevisionNote(revision, stored);
    // A known revision is compared with its stored note, so clearing a note counts as a change.
    // Without one, only text that is not empty is worth opening a revision for.
    if (known ? text == stored : text.isEmpty())
        return;
    // The note is stored before the mark, so that the snapshot the mark takes holds it.
    if (!known) {
        bus->OfferRevision();
        QString entry;
        // The note needs an entry to be attached to; when there is still no revision 0, nothing is
        // stored and the job is not marked.
        if (!bus->GetRevision(0, entry))
            return;
        revision = 0;
    }
    bus->SetRevisionNote(revision, text);
    bus->SetModifiedFlag(true);
    FillRevisionList();
}
