/*
 * Edits the timer, blink and horn words of one load at a time through a working copy, m_anWord.
 * The chosen panel is held as one packed number, and together with the load index it says which
 * record the copy belongs to. LoadProperties reads that record into the copy and the lists, a
 * setting list changes only the copy, and SaveProperties writes it back. Every move to another
 * load or panel therefore has to save first, while panel and index still name the old load, and
 * only then change them and load again.
 */
#include "devices/loads/CRelayProperty.h"

#include "devices/loads/CPanelLoads.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/ControlId.h"
#include "views/COptionCombos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using W = CLoadProperties::EWord;

// Follows the order of EWord, so one index serves the id, the list and the stored word alike.
// Moving an entry here would attach a list to the wrong word.
const std::array<int, CLoadProperties::WordCount> CRelayProperty::kSettingIds{
    IdTimerMode,       IdHours,           IdMinutes,         IdSeconds,  IdBlinkMode,      IdBlinkOneMinutes,
    IdBlinkOneSeconds, IdBlinkTwoMinutes, IdBlinkTwoSeconds, IdHornMode, IdHornOneSeconds, IdHornTwoSeconds,
};

namespace {

// Links a device's type number to the kind packed into its list entry and to the title, whose %1
// takes the device's name. A device whose type is not in the table below is not offered by the
// dialog.
struct SPanelKind {
    int type;
    int kind;
    const char* title;
};

constexpr std::array<SPanelKind, 3> kPanelKinds{{
    {2, CRelayProperty::KindRelay, "Relay Panel - %1"},
    {7, CRelayProperty::KindBreaker, "Breaker Panel - %1"},
    {8, CRelayProperty::KindDimmer, "Dimmer Panel - %1"},
}};

// The texts of the three mode lists, value by value.
const std::array<QStringList, 3> kModeTexts{
    QStringList{QStringLiteral("Disable Timer"), QStringLiteral("Enable Timer"),
                QStringLiteral("HiRes Timer")},
    QStringList{QStringLiteral("Disable Blink"), QStringLiteral("Enable Blink")},
    QStringList{QStringLiteral("Disable Horn"), QStringLiteral("Enable Horn")},
};

QComboBox* AddList(QWidget* parent, int id, int minimumWidth) {
    auto* list = new QComboBox(parent);
    ControlId::Set(list, id);
    list->setMinimumWidth(minimumWidth);
    return list;
}

QLabel* AddLabel(QWidget* parent, const QString& text, int id = 0) {
    auto* label = new QLabel(text, parent);
    if (id)
        ControlId::Set(label, id);
    return label;
}

// The stretch at the end keeps the widgets together at the left. The new layout has no owner until
// the caller adds it to another layout, which then takes it over.
QHBoxLayout* Line(std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    line->addStretch();
    return line;
}

} // namespace

// Signals are connected in BuildControls, before the lists have entries, so the filling that
// follows blocks them. Without a job the dialog stays empty, and loading and saving return at
// once.
CRelayProperty::CRelayProperty(CBolvarDoc* busDoc, QWidget* parent) : QDialog(parent), m_pBusDoc(busDoc) {
    ControlId::MarkScope(this);
    setWindowTitle(QStringLiteral("Relay Property"));
    BuildControls();
    if (!m_pBusDoc)
        return;
    FillPanelList();
    if (m_pPanelList->count() > 0) {
        // The first panel is chosen silently and its members are set by hand; the change handler
        // would otherwise save and load before the setting lists are filled.
        const QSignalBlocker quiet(m_pPanelList);
        m_pPanelList->setCurrentIndex(0);
        m_nPanel = m_pPanelList->itemData(0).toInt();
        m_nLoadIndex = 0;
    }
    FillSettingLists();
    // Without a panel to load, the number lists still follow the modes shown.
    EnableControls();
    LoadProperties();
    FillLoadList();
}

// Panel at address 5, kind 2, with 48 loads: 5 << 16 | 2 << 8 | 48 = 0x050230. GetPanelAddress and
// GetPanelLoads take the parts out again, so the layout must change in all three places together.
// A value above 255 loses its upper bits.
int CRelayProperty::PackPanel(int address, int kind, int loads) {
    return (address & 0xFF) << 16 | (kind & 0xFF) << 8 | (loads & 0xFF);
}

void CRelayProperty::BuildControls() {
    m_pPanelList = AddList(this, IdPanelList, 230);
    m_pLoadList = AddList(this, IdLoadList, 90);
    for (std::size_t w = 0; w < m_apSetting.size(); ++w)
        m_apSetting[w] = AddList(this, kSettingIds[w], 50);
    // The mode lists show words and not numbers, so the minimum width of 50 set above is raised
    // for them.
    for (int w : {W::TimerMode, W::Blink, W::Horn})
        m_apSetting[static_cast<std::size_t>(w)]->setMinimumWidth(160);
    auto setting = [this](int w) { return m_apSetting[static_cast<std::size_t>(w)]; };

    auto* ok = new QPushButton(tr("OK"), this);
    ControlId::Set(ok, IdOk);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ControlId::Set(cancel, IdCancel);
    connect(ok, &QPushButton::clicked, this, &CRelayProperty::accept);
    connect(cancel, &QPushButton::clicked, this, &CRelayProperty::reject);

    auto* blink = new QVBoxLayout;
    blink->addLayout(Line({setting(W::Blink)}));
    blink->addLayout(Line({AddLabel(this, QStringLiteral("Blink One"), 1268), setting(W::BlinkOneMinutes),
                           AddLabel(this, QStringLiteral(":"), 1171), setting(W::BlinkOneSeconds)}));
    blink->addLayout(Line({AddLabel(this, QStringLiteral("Blink Two"), 1269), setting(W::BlinkTwoMinutes),
                           AddLabel(this, QStringLiteral(":"), 1172), setting(W::BlinkTwoSeconds)}));
    auto* horn = new QVBoxLayout;
    horn->addLayout(Line({setting(W::Horn)}));
    horn->addLayout(Line({AddLabel(this, QStringLiteral("Horn One"), 1264), setting(W::HornOneSeconds),
                          AddLabel(this, QStringLiteral("Secs"), 1266)}));
    horn->addLayout(Line({AddLabel(this, QStringLiteral("Horn Two"), 1265), setting(W::HornTwoSeconds),
                          AddLabel(this, QStringLiteral("Secs"), 1267)}));
    auto* alarms = new QHBoxLayout;
    alarms->addLayout(blink);
    alarms->addSpacing(20);
    alarms->addLayout(horn);
    alarms->addStretch();

    auto* settings = new QVBoxLayout;
    settings->addLayout(Line({m_pPanelList, m_pLoadList}));
    settings->addSpacing(16);
    settings->addLayout(
        Line({setting(W::TimerMode), AddLabel(this, QStringLiteral("Timer :"), 1278), setting(W::TimerHours),
              AddLabel(this, QStringLiteral(":")), setting(W::TimerMinutes), setting(W::TimerSeconds)}));
    settings->addSpacing(8);
    settings->addLayout(alarms);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addLayout(settings, 1);
    top->addLayout(buttons);

    connect(m_pPanelList, &QComboBox::currentIndexChanged, this, &CRelayProperty::OnPanelSelChange);
    connect(m_pLoadList, &QComboBox::currentIndexChanged, this, &CRelayProperty::OnLoadSelChange);
    // A choice of the entry already shown counts too: it may stand for a stored value the
    // list does not offer, and the user's choice replaces that value.
    for (std::size_t w = 0; w < m_apSetting.size(); ++w) {
        // Picking a different entry raises both signals and runs the handler twice, which does no
        // harm: the second run reads the same value again. The index w is captured by value
        // because the lambda outlives the loop.
        const auto changed = [this, w] { OnSettingSelChange(static_cast<int>(w)); };
        connect(m_apSetting[w], &QComboBox::currentIndexChanged, this, changed);
        connect(m_apSetting[w], &QComboBox::activated, this, changed);
    }
}

// One entry per relay, breaker and dimmer panel in address order; a panel of several
// addresses shows its range.
void CRelayProperty::FillPanelList() {
    const QSignalBlocker quiet(m_pPanelList);
    for (int a = CBolvarDoc::kFirstBusAddress; a < CBolvarDoc::kAddressCount;) {
        const CBusItemDoc* item = m_pBusDoc->GetItemCovering(a);
        if (!item) {
            ++a;
            continue;
        }
        // At least 1, because the scan moves on by this number and would stay at the same address
        // for ever with 0.
        const int count = std::max(item->m_nAddressCount, 1);
        const auto kind = std::find_if(kPanelKinds.begin(), kPanelKinds.end(),
                                       [item](const SPanelKind& k) { return k.type == item->m_nType; });
        if (kind != kPanelKinds.end()) {
            // A panel at address 4 with 3 addresses is shown as "<ID #4-6> " and the scan goes on
            // at 7, so it is listed once.
            const QString id = count >= 2 ? QStringLiteral("<ID #%1-%2> ").arg(a).arg(a + count - 1)
                                          : QStringLiteral("<ID #%1> ").arg(a);
            m_pPanelList->addItem(id + QString::fromLatin1(kind->title).arg(item->m_strName),
                                  PackPanel(a, kind->kind, CPanelLoads::Count(item)));
        }
        a += count;
    }
    // Qt makes the first entry added to an empty list current by itself. This takes that back, and
    // the constructor makes the first choice.
    m_pPanelList->setCurrentIndex(-1);
}

void CRelayProperty::FillSettingLists() {
    // The highest number each list offers, in word order; -1 stands for a mode list. These are
    // words 0, 4 and 9, which take the three text lists in turn, so the order of kModeTexts must
    // match.
    const std::array<int, CLoadProperties::WordCount> kLastNumber{-1, 9,  59, 59, -1, 59,
                                                                  59, 59, 59, -1, 59, 59};
    std::size_t mode = 0;
    for (std::size_t w = 0; w < m_apSetting.size(); ++w) {
        QComboBox* list = m_apSetting[w];
        const QSignalBlocker quiet(list);
        if (kLastNumber[w] < 0) {
            const QStringList& texts = kModeTexts[mode++];
            for (int value = 0; value < texts.size(); ++value)
                list->addItem(texts[value], value);
            list->setCurrentIndex(0);
            continue;
        }
        for (int value = 0; value <= kLastNumber[w]; ++value)
            list->addItem(QString::number(value), value);
        // No number is shown until LoadProperties selects the stored one.
        list->setCurrentIndex(-1);
    }
}

// Starts again at load 0 and takes the number of loads from the packed panel value. The text
// counts from 1 and the data from 0: "Load 3" carries 2. The list is rebuilt with its signals
// blocked, since clearing it would otherwise look like a move to another load.
void CRelayProperty::FillLoadList() {
    m_nLoadIndex = 0;
    const QSignalBlocker quiet(m_pLoadList);
    m_pLoadList->clear();
    if (GetPanelAddress() != kNoPanel && m_pBusDoc) {
        for (int load = 0; load < GetPanelLoads(); ++load)
            m_pLoadList->addItem(QStringLiteral("Load %1").arg(load + 1), load);
    }
    COptionCombos::SelectComboItemByData(m_pLoadList, m_nLoadIndex);
}

// Looks the record up afresh on each call, so no pointer into a panel is kept between events.
// Callers must have checked m_pBusDoc; a load index outside the panel gives no record.
CLoadProperties* CRelayProperty::FindRecord() const {
    return CPanelLoads::Record(m_pBusDoc->GetItemCovering(GetPanelAddress()), m_nLoadIndex);
}

void CRelayProperty::LoadProperties() {
    if (GetPanelAddress() == kNoPanel || !m_pBusDoc)
        return;
    if (const CLoadProperties* record = FindRecord())
        m_anWord = record->anWord;
    COptionCombos::SelectComboItemByData(m_pPanelList, m_nPanel);
    COptionCombos::SelectComboItemByData(m_pLoadList, m_nLoadIndex);
    // A stored value outside its list has no entry to select, but m_anWord still holds it, so
    // saving another setting of the load does not alter it.
    for (std::size_t w = 0; w < m_apSetting.size(); ++w)
        COptionCombos::SelectComboItemByData(m_apSetting[w], m_anWord[w]);
    EnableControls();
    // Cleared last, so that a change reported by the selections above does not count as one made
    // by the user.
    m_bChanged = false;
}

// The record goes into the panel before the job is marked, so that the job's undo snapshot
// holds it.
void CRelayProperty::SaveProperties() {
    if (!m_bChanged || !m_pBusDoc)
        return;
    m_bChanged = false;
    if (GetPanelAddress() == kNoPanel)
        return;
    CLoadProperties* record = FindRecord();
    // Settings changed and then put back compare equal to the record, and the job is not marked.
    if (!record || record->anWord == m_anWord)
        return;
    record->anWord = m_anWord;
    m_pBusDoc->SetModifiedFlag(true);
}

// Goes by the words of the copy, not by the lists. Any mode other than 0 enables its numbers, so
// "HiRes Timer", value 2, does so just as "Enable Timer" does. Disabled numbers keep their values
// and are still saved.
void CRelayProperty::EnableControls() {
    const auto enable = [this](std::initializer_list<int> words, int mode) {
        for (int w : words)
            m_apSetting[static_cast<std::size_t>(w)]->setEnabled(m_anWord[static_cast<std::size_t>(mode)] !=
                                                                 0);
    };
    enable({W::TimerHours, W::TimerMinutes, W::TimerSeconds}, W::TimerMode);
    enable({W::BlinkOneMinutes, W::BlinkOneSeconds, W::BlinkTwoMinutes, W::BlinkTwoSeconds}, W::Blink);
    enable({W::HornOneSeconds, W::HornTwoSeconds}, W::Horn);
}

void CRelayProperty::OnPanelSelChange() {
    int panel = m_nPanel;
    COptionCombos::GetComboItemData(m_pPanelList, panel, -1);
    // The same panel with nothing changed needs no work. With changes pending, even the same panel
    // goes on, which saves them and returns to its first load.
    if (panel == m_nPanel && !m_bChanged)
        return;
    // Must come before m_nPanel and m_nLoadIndex change, because FindRecord uses both: the copy
    // would otherwise be written into the newly chosen load.
    SaveProperties();
    m_nPanel = panel;
    m_nLoadIndex = 0;
    LoadProperties();
    // After loading, because the load list still holds the previous panel's entries until it is
    // rebuilt here.
    FillLoadList();
}

// After a change to Load 1, choosing "Load 2" first writes the copy to record 0, then sets the
// index to 1 and reads record 1.
void CRelayProperty::OnLoadSelChange() {
    int load = m_nLoadIndex;
    COptionCombos::GetComboItemData(m_pLoadList, load, -1);
    if (load == m_nLoadIndex && !m_bChanged)
        return;
    SaveProperties();
    m_nLoadIndex = load;
    LoadProperties();
}

void CRelayProperty::OnSettingSelChange(int word) {
    const auto w = static_cast<std::size_t>(word);
    COptionCombos::GetComboItemData(m_apSetting[w], m_anWord[w], -1);
    // Only a mode word decides which lists are enabled, and its new value is already in the copy
    // at this point.
    if (word == W::TimerMode || word == W::Blink || word == W::Horn)
        EnableControls();
    m_bChanged = true;
}

// Only OK saves here. Cancel drops the pending changes of the load shown, but loads left earlier
// in the dialog have already been written.
void CRelayProperty::accept() {
    SaveProperties();
    QDialog::accept();
}
