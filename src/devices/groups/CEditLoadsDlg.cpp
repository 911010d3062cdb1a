/*
 * Lets the user tick loads one bus panel at a time while the selection over all panels gathers in
 * m_strLoads, inherited from CLoadList. exec() fills the panel list first and opens the window
 * only if a panel was found; ShowPanel then sets m_pPanel and m_bBreaker, runs the CLoadList steps
 * for the count and the ticks, and lays out the boxes. In the other direction ReadLoadBoxes turns
 * the boxes back into m_bChecked. MergePanelLoads has to run before m_pPanel moves on, which is
 * why a click, a panel change and OK each call it.
 */
#include "devices/groups/CEditLoadsDlg.h"

#include "devices/dimmer/CDimmerDoc.h"
#include "devices/groups/GroupDialogParts.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "views/CMyComboBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using namespace GroupDialogParts;

namespace {

constexpr int kRelayPanel = 2;
constexpr int kBreakerPanel = 7;
constexpr int kDimmerPanel = 8;

const QString kTitle = QStringLiteral("Edit Loads");

// Doubles as the filter of the panel list: FillPanelList skips an item whose text here is empty,
// so a further panel kind needs a case before it can be listed.
QString KindOf(int type) {
    switch (type) {
    case kRelayPanel:
        return QStringLiteral("Relay");
    case kBreakerPanel:
        return QStringLiteral("Breaker");
    case kDimmerPanel:
        return QStringLiteral("Dimmer");
    default:
        break;
    }
    return {};
}

// "<Relay ID#3-4> EAST (LCP 2)": the kind, the addresses and the label, the panel's name
// in front of its default name where the two differ.
QString PanelEntry(const CBusItemDoc& panel) {
    // With the default name "LCP 2", a panel named "EAST" gives "EAST (LCP 2)", while one named
    // "lcp 2" differs only in case and keeps the default name alone.
    QString label = panel.GetDefaultName();
    if (label.compare(panel.m_strName, Qt::CaseInsensitive) != 0)
        label = panel.m_strName + QStringLiteral(" (") + label + u')';
    const int first = panel.m_nFirstAddress;
    // The last address is inclusive: first 3 with a count of 2 gives 3 + 2 - 1 = 4, hence
    // "ID#3-4".
    QString entry = panel.m_nAddressCount == 1
                        ? QStringLiteral("<%1 ID#%2>").arg(KindOf(panel.m_nType)).arg(first)
                        : QStringLiteral("<%1 ID#%2-%3>")
                              .arg(KindOf(panel.m_nType))
                              .arg(first)
                              .arg(first + panel.m_nAddressCount - 1);
    if (!label.isEmpty())
        entry += u' ' + label;
    return entry;
}

QString WithName(const QString& text, const QString& name) {
    return name.isEmpty() ? text : text + QStringLiteral(" (") + name + u')';
}

} // namespace

CEditLoadsDlg::CEditLoadsDlg(CBolvarDoc& bus, QWidget* parent) : QDialog(parent), CLoadList(bus) {
    ControlId::MarkScope(this);
    setWindowTitle(kTitle);
    UseDialogFont(this);
    BuildControls();
    // No panel is chosen yet, so this height has no room for boxes; RelayoutLoadBoxes sets the
    // real one.
    setFixedSize(kWidth, kFrameHeight);
}

CEditLoadsDlg::~CEditLoadsDlg() = default;

void CEditLoadsDlg::BuildControls() {
    auto* box = new QGroupBox(QStringLiteral("Select Lighting Control Panel"), this);
    box->setGeometry(Place(35, 7, 194, Y(32)));
    m_pPanelList = new CMyComboBox(IdPanelList, this);
    m_pPanelList->setGeometry(Place(41, 18, 181, 21));
    connect(m_pPanelList, &CMyComboBox::Notify, this, [this](int, int code) {
        // Row n of the list is entry n of m_aPanels, so the row passes straight through;
        // OnPanelChosen drops -1.
        if (code == 3)
            OnPanelChosen(m_pPanelList->currentIndex());
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ControlId::Set(ok, IdOk);
    ok->setGeometry(Place(250, 17, 50, Y(14)));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CEditLoadsDlg::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ControlId::Set(cancel, IdCancel);
    cancel->setGeometry(Place(304, 17, 50, Y(14)));
    connect(cancel, &QPushButton::clicked, this, &CEditLoadsDlg::reject);
}

// The list is filled here and not in the constructor because the caller sets m_strLoads in
// between, and showing the first panel already needs it for the ticks.
int CEditLoadsDlg::exec() {
    if (!FillPanelList()) {
        Bus().Prompt().Refuse(QStringLiteral("There are no LCP boards defined on the bus yet."));
        // The window never opens on this path, so result() is set by hand to agree with the value
        // returned.
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

bool CEditLoadsDlg::FillPanelList() {
    // The last panel is remembered by its entry text, not its address. After a change of name or
    // address the text no longer matches and the first row is chosen.
    const QString last = Bus().GetLastLoadPanel();
    int chosen = 0;
    m_pPanelList->clear();
    m_aPanels.clear();
    for (int a = CBolvarDoc::kFirstBusAddress; a < CBolvarDoc::kAddressCount; ++a) {
        const CBusItemDoc* item = Bus().GetItem(a);
        if (!item || KindOf(item->m_nType).isEmpty())
            continue;
        const QString entry = PanelEntry(*item);
        // The size before the append is the row this entry is about to get.
        if (!last.isEmpty() && entry.compare(last, Qt::CaseInsensitive) == 0)
            chosen = static_cast<int>(m_aPanels.size());
        m_pPanelList->addItem(entry);
        m_aPanels.append({a, item->m_nType == kBreakerPanel});
    }
    if (m_aPanels.isEmpty())
        return false;
    m_pPanelList->SetCurSelQuiet(chosen);
    ShowPanel(chosen);
    m_pPanelList->setFocus(Qt::OtherFocusReason);
    return true;
}

// The entry must be a valid index of m_aPanels. The order counts: the panel and its breaker flag
// come first, and the boxes last because they are sized by m_nLoadCount and ticked from
// m_bChecked.
void CEditLoadsDlg::ShowPanel(int entry) {
    const SPanelEntry& panel = m_aPanels[entry];
    m_pPanel = Bus().GetItem(panel.address);
    m_bBreaker = panel.breaker;
    UpdateLoadCount();
    ParsePanelLoads();
    RelayoutLoadBoxes();
}

void CEditLoadsDlg::OnPanelChosen(int entry) {
    if (entry < 0 || entry >= m_aPanels.size() || Bus().GetItem(m_aPanels[entry].address) == m_pPanel)
        return;
    // The ticks of the panel left are kept in the list.
    MergePanelLoads();
    ShowPanel(entry);
}

// Merging at each click keeps m_strLoads current, so the title can show the selection over all
// panels and not just the one on view.
void CEditLoadsDlg::OnBoxClicked() {
    MergePanelLoads();
    setWindowTitle(kTitle + QStringLiteral(" -- ") + m_strLoads);
}

void CEditLoadsDlg::RelayoutLoadBoxes() {
    // Two boxes share a row and an odd count rounds up: 5 loads give (5 + 1) / 2 = 3 rows, so 3 *
    // 15 + 101 = 146 pixels.
    setFixedSize(kWidth, (m_nLoadCount + 1) / 2 * kRowHeight + kFrameHeight);
    BuildLoadBoxes();
}

QString CEditLoadsDlg::BoxText(int i, bool& enabled) const {
    enabled = true;
    QString name;
    if (const auto* dimmer = dynamic_cast<const CDimmerDoc*>(m_pPanel)) {
        // A dimmer's indexes run through the physical outputs first, then the scenes. With 8
        // physical outputs, i = 9 is looked up as scene 9 - 8 = 1, while its text counts on and
        // reads "Scn 10".
        const int physical = dimmer->m_sceneTable.m_nPhysicalOutputs;
        if (i >= physical) {
            dimmer->GetLoadName(true, i - physical, name);
            return WithName(QStringLiteral("Scn %1").arg(i + 1), name);
        }
        static const std::array<QString, 3> kKinds{QStringLiteral("Dim"), QStringLiteral("HID"),
                                                   QStringLiteral("Rly")};
        // The clamp keeps the state a valid index of kKinds. Outputs from m_nOutputCount up to the
        // physical count still get a box, but a disabled one.
        const int kind = std::clamp(dimmer->m_sceneTable.GetOutputState(i), 0, 2);
        enabled = i < dimmer->m_nOutputCount;
        dimmer->GetLoadName(false, i, name);
        return WithName(kKinds[static_cast<std::size_t>(kind)] + QStringLiteral(" %1").arg(i + 1), name);
    }
    if (m_pPanel)
        m_pPanel->GetLoadName(m_bZones, i, name);
    return WithName((m_bZones ? QStringLiteral("Z") : QString()) + QString::number(i + 1), name);
}

// Boxes are created when first needed and then reused; a panel with fewer loads hides the surplus
// ones. The dialog is their parent and deletes them.
void CEditLoadsDlg::BuildLoadBoxes() {
    for (int i = 0; i < kMaxLoads; ++i) {
        QCheckBox*& box = m_apBoxes[static_cast<std::size_t>(i)];
        if (i >= m_nLoadCount) {
            if (box)
                box->hide();
            continue;
        }
        if (!box) {
            box = new QCheckBox(this);
            ControlId::Set(box, IdFirstBox + i);
            // Even indexes stand on the left and odd ones on the right: i = 5 lands at x 300, y 70
            // + 15 * 2 = 100.
            box->setGeometry(i % 2 ? 300 : 10, 70 + kRowHeight * (i / 2), 280, 14);
            // Qt emits clicked for the user's clicks but not for setChecked, so filling the boxes
            // below does not start a merge.
            connect(box, &QCheckBox::clicked, this, &CEditLoadsDlg::OnBoxClicked);
        }
        bool enabled = true;
        box->setText(BoxText(i, enabled));
        box->setEnabled(enabled);
        box->setChecked(m_bChecked[static_cast<std::size_t>(i)]);
        box->show();
    }
}

// The count restarts at zero on each call. A box not yet created counts as unticked, and entries
// of m_bChecked from m_nLoadCount on keep their values.
void CEditLoadsDlg::ReadLoadBoxes() {
    m_nTicked = 0;
    for (int i = 0; i < std::clamp(m_nLoadCount, 0, kMaxLoads); ++i) {
        const QCheckBox* box = m_apBoxes[static_cast<std::size_t>(i)];
        const bool ticked = box && box->checkState() != Qt::Unchecked;
        m_bChecked[static_cast<std::size_t>(i)] = ticked;
        m_nTicked += ticked ? 1 : 0;
    }
}

void CEditLoadsDlg::accept() {
    if (m_pPanelList->currentIndex() >= 0)
        Bus().SetLastLoadPanel(m_pPanelList->currentText());
    // The merge comes first so that the last panel's ticks are in the list when it is normalised.
    MergePanelLoads();
    NormalizeLoads();
    QDialog::accept();
}
