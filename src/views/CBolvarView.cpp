/*
 * Builds the device tree from the document's sorted items and turns a selection into the form in
 * the right pane. OnUpdate discards the nodes and creates them anew, so node pointers do not
 * outlive it; the selection is carried over as an address in m_nSelected. Making a node current
 * triggers OnSelChanged, which creates the form unless m_bNoSelChange holds it back.
 */
#include "views/CBolvarView.h"

#include "devices/dimmer/CDimmerDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "views/CFormHost.h"
#include "views/CFormRegistry.h"
#include "views/CTreeIcons.h"

#include <QHeaderView>

namespace {

// These are the device type codes. They must stay without gaps from 1 to 9, because OnSelChanged
// accepts the range from Clock to Tstat.
enum EType { Clock = 1, Relay, Switch, Contakt, Photocell, Interface, Breaker, Dimmer, Tstat };

constexpr int kTarvilCardType = 6;

QString Part(const QString& prefix, const QString& text, const QString& suffix = QString()) {
    // An empty text drops its prefix and suffix as well, so no lone dash or empty brackets appear
    // in a label.
    return text.isEmpty() ? QString() : prefix + text + suffix;
}

QString NamePart(const CBusItemDoc& item) {
    return Part(QStringLiteral(" - "), item.m_strName);
}

QString DefaultNamePart(const CBusItemDoc& item) {
    return Part(QStringLiteral(" ("), item.GetDefaultName(), QStringLiteral(")"));
}

QString LocationPart(const CBusItemDoc& item) {
    return Part(QStringLiteral(" ("), item.m_strLocation, QStringLiteral(")"));
}

// The faceplate positions of a switch, from its family and button count, 1 to 6.
int SwitchPositions(const CBusItemDoc& item) {
    // An item that is no CSwitchDoc counts as one position. The limits also keep NodeImage within
    // the switch pictures.
    auto* sw = dynamic_cast<CSwitchDoc*>(const_cast<CBusItemDoc*>(&item));
    return std::clamp(sw ? sw->UpdatePositionCount() : 1, 1, 6);
}

QString DimmerKind(const CBusItemDoc& item) {
    const auto* dimmer = dynamic_cast<const CDimmerDoc*>(&item);
    if (!dimmer)
        return {};
    switch (dimmer->m_nBoardType) {
    case CDimmerDoc::BoardDimmer4:
    case CDimmerDoc::BoardDimmer8:
        return QStringLiteral("Dim/LX Panel");
    case CDimmerDoc::BoardRelay4:
    case CDimmerDoc::BoardRelay8:
        return QStringLiteral("LX Panel");
    default:
        return {};
    }
}

} // namespace

CBolvarView::CBolvarView(CBolvarDoc& doc, CFormHost& frame, const CFormRegistry& forms, QWidget* parent)
    : QTreeWidget(parent), m_doc(doc), m_frame(frame), m_forms(forms) {
    // The pictures are made once and shared by the nodes of every rebuild. m_images has 16 places,
    // so kCount must not exceed that.
    for (int i = 0; i < CTreeIcons::kCount; ++i)
        m_images[static_cast<std::size_t>(i)] = CTreeIcons::Image(i);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::currentItemChanged, this, &CBolvarView::OnSelChanged);
    // The bus is always shown whole.
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* node) { node->setExpanded(true); });
}

int CBolvarView::NodeAddress(const QTreeWidgetItem* node) {
    // No node gives -1, the same value that stands for no remembered selection.
    return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

int CBolvarView::SelectedAddress() const {
    return NodeAddress(currentItem());
}

bool CBolvarView::IsTarvilCard(const CBusItemDoc* item) {
    const auto* card = dynamic_cast<const CInterfaceDoc*>(item);
    // A null item fails the cast and gives false, so OnUpdate can pass empty sorted places without
    // a check.
    return card && card->m_nType == Interface && card->m_nCardType == kTarvilCardType;
}

QString CBolvarView::LabelPart(const CBusItemDoc& item) const {
    // Only switches, contact inputs and photocells follow the label mode; the other types have
    // fixed parts. A mode other than 1 or 2 adds nothing.
    if (m_doc.m_nLabelMode == 1)
        return NamePart(item);
    if (m_doc.m_nLabelMode == 2)
        return Part(QStringLiteral(" - "), item.m_strLocation);
    return {};
}

QString CBolvarView::NodeText(const CBusItemDoc& item) const {
    const QString id = m_doc.FormatItemId(item.m_nFirstAddress);
    // Must come before the switch, since such a card also has type Interface and would be labelled
    // as an ordinary one.
    if (IsTarvilCard(&item))
        return id + QStringLiteral("TARVIL");
    const QString head = id + u' ';
    switch (item.m_nType) {
    case Clock:
        return head + QStringLiteral("DTC Clock");
    case Relay:
        // With the name "North", no default name and the location "Hall", this reads "Relay Panel
        // - North (Hall)" after the id.
        return head + QStringLiteral("Relay Panel") + NamePart(item) + DefaultNamePart(item) +
               LocationPart(item);
    case Switch:
        return head + QString::number(SwitchPositions(item)) + QStringLiteral(" Button Switch") +
               LabelPart(item);
    case Contakt:
        return head + QStringLiteral("Contakt") + LabelPart(item);
    case Photocell:
        return head + item.GetDefaultName() + LabelPart(item);
    case Interface:
        return head + (item.m_strName.isEmpty() ? QStringLiteral("Interface TBD") : item.m_strName) +
               LocationPart(item);
    case Breaker:
        return head + QStringLiteral("Breaker Panel") + NamePart(item) + DefaultNamePart(item) +
               LocationPart(item);
    case Dimmer:
        return head + DimmerKind(item) + NamePart(item) + DefaultNamePart(item) + LocationPart(item);
    case Tstat:
        return head + QStringLiteral("TSTAT ") +
               Part(QStringLiteral(" ("), item.m_strName, QStringLiteral(")")) + LocationPart(item);
    default:
        return head;
    }
}

int CBolvarView::NodeImage(const CBusItemDoc& item) const {
    if (IsTarvilCard(&item))
        return 14;
    switch (item.m_nType) {
    case Clock:
        return 1;
    case Relay:
        return 2;
    case Switch:
        // One to six positions select pictures 3 to 8, between the relay panel's 2 and the contact
        // input's 9.
        return 2 + SwitchPositions(item);
    case Contakt:
        return 9;
    case Photocell:
        return 10;
    case Interface:
        return 11;
    case Breaker:
        return 12;
    case Dimmer:
        return 13;
    case Tstat:
        return 15;
    default:
        return 0;
    }
}

QTreeWidgetItem* CBolvarView::AddNode(QTreeWidgetItem* parent, const CBusItemDoc& item, const QString& text,
                                      int image) {
    // Either constructor appends the node behind its siblings, so the order of the calls is the
    // order on screen.
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setIcon(0, m_images[static_cast<std::size_t>(image)]);
    node->setData(0, Qt::UserRole, item.m_nFirstAddress);
    node->setExpanded(true);
    return node;
}

void CBolvarView::OnUpdate() {
    // Sorting comes first, because both passes below read the items through GetSortedItem.
    m_doc.SortItems(m_doc.m_nSortMode);
    // With nothing remembered, the current node's address has to be taken now, before clear()
    // removes that node.
    if (m_nSelected == -1 && currentItem())
        m_nSelected = SelectedAddress();

    // The nodes a drag holds go with the rebuild, and the drag with them.
    if (m_pDragged || m_pDragCandidate)
        EndDrag();
    // Clearing the tree changes the current node, and OnSelChanged would then overwrite
    // m_nSelected with -1 and drop the form. The old value is put back rather than false, because
    // Refresh may have set the flag to keep the form through the reselection below.
    const bool suppressed = m_bNoSelChange;
    m_bNoSelChange = true;
    clear();
    m_pBusNode = nullptr;
    m_bNoSelChange = suppressed;

    // TARVIL cards are top-level nodes like the bus node, so they must be created before it to
    // stand above it.
    for (int i = 0; i < CBolvarDoc::kAddressCount; ++i) {
        const CBusItemDoc* item = m_doc.GetSortedItem(i);
        if (IsTarvilCard(item))
            AddNode(nullptr, *item, NodeText(*item), 14);
    }
    m_pBusNode = new QTreeWidgetItem(this);
    m_pBusNode->setText(0, QStringLiteral("5100 Series Bus"));
    m_pBusNode->setIcon(0, m_images[0]);
    m_pBusNode->setData(0, Qt::UserRole, kBusNode);
    m_pBusNode->setExpanded(true);

    QTreeWidgetItem* reselect = m_nSelected == kBusNode ? m_pBusNode : nullptr;
    for (int i = 0; i < CBolvarDoc::kAddressCount; ++i) {
        const CBusItemDoc* item = m_doc.GetSortedItem(i);
        if (!item || IsTarvilCard(item))
            continue;
        QTreeWidgetItem* node = AddNode(m_pBusNode, *item, NodeText(*item), NodeImage(*item));
        if (item->m_nFirstAddress == m_nSelected)
            reselect = node;
    }
    // The passes above compare only the bus node and its devices with the remembered address; a
    // selected TARVIL card is found here.
    if (!reselect) {
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (NodeAddress(topLevelItem(i)) == m_nSelected)
                reselect = topLevelItem(i);
        }
    }
    // When the remembered address no longer has a node, nothing is made current.
    if (reselect) {
        // After clear() this is a change of the current node even for the same address, so the
        // form is created anew unless the flag is set.
        SelectItem(reselect);
        scrollToItem(reselect);
    }
}

void CBolvarView::Refresh(int address, bool keepForm) {
    m_nSelected = address;
    // Set before the rebuild, which preserves it until the node is reselected, and cleared
    // afterwards so that the user's next selection shows its form again.
    m_bNoSelChange = keepForm;
    OnUpdate();
    m_bNoSelChange = false;
}

void CBolvarView::SelectItem(QTreeWidgetItem* node) {
    setCurrentItem(node);
}

QTreeWidgetItem* CBolvarView::FindNode(int address) const {
    // The iterator needs a non-const tree, although nothing is changed here. It visits a parent
    // before its children and the first match is returned.
    for (QTreeWidgetItemIterator it(const_cast<CBolvarView*>(this)); *it; ++it) {
        if (NodeAddress(*it) == address)
            return *it;
    }
    return nullptr;
}

// The right pane shows the selected device's form, or the job cover page for the bus node,
// for a device that is gone and for a type without a form.
void CBolvarView::OnSelChanged() {
    if (m_bNoSelChange)
        return;
    QTreeWidgetItem* node = currentItem();
    // Remembered even when no form follows, so that the next rebuild returns to this node.
    m_nSelected = NodeAddress(node);
    // The range is tested first because -1, for no selection, is not an address to look up.
    CBusItemDoc* item =
        (m_nSelected >= 0 && m_nSelected < CBolvarDoc::kAddressCount) ? m_doc.GetItem(m_nSelected) : nullptr;
    if (!item || item->m_nType < Clock || item->m_nType > Tstat) {
        m_frame.ShowForm(nullptr);
        return;
    }
    // Handed to the frame before Create runs, so that the channels are already in place when the
    // form is built.
    if (item->m_nType == Dimmer || item->m_nType == Tstat)
        m_frame.SetPhotocellChannels(m_doc.CollectPhotocellChannels());
    m_frame.ShowForm(m_forms.Create(item, m_frame.FormLinks(), nullptr));
}
