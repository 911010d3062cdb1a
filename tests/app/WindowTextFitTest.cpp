// The device forms and the dialogs they open are placed in dialog units of the form's font:
// every caption, button and list on them has room for its whole text.

#include "CFrameFixture.h"
#include "TestGrabs.h"

#include "comm/CConnectionDlg.h"
#include "comm/CImExDialog.h"
#include "devices/DeviceForms.h"
#include "devices/clock/CEditScheduleDlg.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/groups/CEditGroupsDlg.h"
#include "devices/groups/CGroup.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CRelayView.h"
#include "devices/relay/CSetRelayOutputsDlg.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/COptionLists.h"
#include "platform/ControlId.h"
#include "views/CAddItemDlg.h"
#include "views/CBolvarView.h"
#include "views/CMyComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// The text as drawn: without the mnemonic marks of a shortcut.
QString Shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What a control shows and the room it has for it, in pixels; empty room for a control that
// shows no text.
struct SFit {
    QString text;
    int needed = 0;
    QRect room;
};

SFit LabelFit(const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty() || Qt::mightBeRichText(text) || label.wordWrap())
        return {};
    const QFontMetrics metrics = label.fontMetrics();
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const int indent = label.indent() >= 0      ? label.indent()
                       : label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                                : 0;
    room.setWidth(room.width() - indent);
    int widest = 0;
    const QStringList lines = Shown(text).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return {text, widest, room};
}

// A button that wraps its text needs the room of its longest word.
SFit ButtonFit(const QAbstractButton& button, QStyle::SubElement contents, bool wraps = false) {
    if (button.text().isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QRect room = button.style()->subElementRect(contents, &option, &button);
    if (contents == QStyle::SE_PushButtonContents && !button.icon().isNull())
        room.setWidth(room.width() - button.iconSize().width() - 4);
    const QString text = Shown(button.text());
    const QFontMetrics metrics = button.fontMetrics();
    const int needed = wraps ? metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text).width()
                             : metrics.horizontalAdvance(text);
    return {button.text(), needed, room};
}

// The list's edit field, as the style lays it out, less the pixel each side that the style
// keeps from the frame (and the line edit's own margins when the list is editable).
QRect ListRoom(const QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    option.currentText = list.currentText();
    const QRect field =
        list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    const int inset = list.isEditable() ? 3 : 1;
    return field.adjusted(inset, 0, -inset, 0);
}

// The control's text and its room: a list's the entry it shows.
SFit FitOf(const QWidget& control, bool buttonsWrap) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return LabelFit(*label);
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return ButtonFit(*box, QStyle::SE_CheckBoxContents);
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return ButtonFit(*radio, QStyle::SE_RadioButtonContents);
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return button->isCheckable() ? ButtonFit(*button, QStyle::SE_CheckBoxContents)
                                     : ButtonFit(*button, QStyle::SE_PushButtonContents, buttonsWrap);
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return {list->currentText(), list->fontMetrics().horizontalAdvance(list->currentText()),
                ListRoom(*list)};
    return {};
}

// Where the control is, for the message: its control id or, without one, its class.
std::string Describe(const QWidget& control, const SFit& fit) {
    const int id = ControlId::Of(&control);
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4")
        .arg(id ? QString::number(id) : QString::fromLatin1(control.metaObject()->className()), fit.text)
        .arg(fit.needed)
        .arg(fit.room.width())
        .toStdString();
}

class WindowTextFitTest;

// A window to look at: its name, how the user comes to it, whether its push buttons wrap
// their text onto several lines (the clock's front-panel keys), and the lists left too narrow
// for their longer entries because a wider list would cover its neighbours.
struct SWindowCase {
    const char* name;
    std::function<QWidget*(WindowTextFitTest&)> open;
    bool buttonsWrap = false;
    QList<int> narrowLists = {};
};

void PrintTo(const SWindowCase& window, std::ostream* os) {
    *os << window.name;
}

class WindowTextFitTest : public CFrameFixture, public ::testing::WithParamInterface<SWindowCase> {
public:
    // The form of the device at address, as the right pane shows it.
    QWidget* Form(int address) {
        Select(address);
        return Frame().GetForm();
    }
    // A dialog over the main window, shown.
    QWidget* Show(std::unique_ptr<QWidget> dialog) {
        m_pDialog = std::move(dialog);
        m_pDialog->show();
        return m_pDialog.get();
    }
    CMainFrame& MainFrame() { return Frame(); }
    CBolvarDoc& Job() { return m_doc; }
    CConnectionManager& Manager() { return *m_pManager; }
    CPrompt& Prompt() { return m_prompt; }

protected:
    void SetUp() override {
        theOptionLists.Clear();
        theOptionLists.Load();
        RegisterDeviceForms(m_forms);
        CFrameFixture::SetUp();
        BuildJob();
    }
    void TearDown() override {
        m_pDialog.reset();
        CFrameFixture::TearDown();
        theOptionLists.Clear();
    }

private:
    // One device of each kind, a switch of each type, and cards whose rows are in use.
    void BuildJob() {
        ASSERT_TRUE(m_doc.AddDTCClock(false));
        ASSERT_TRUE(m_doc.AddRelayPanel(1, 32));
        ASSERT_TRUE(m_doc.AddBreakerPanel(7, 42));
        ASSERT_TRUE(m_doc.AddDimmerPanel(13, 8));
        for (int type = CSwitchDoc::TypeVq; type <= CSwitchDoc::TypeWx; ++type) {
            ASSERT_TRUE(m_doc.AddSwitch(20 + type, 6));
            auto& station = dynamic_cast<CSwitchDoc&>(*m_doc.GetItem(20 + type));
            station.m_nSwitchType = type;
            station.m_nFunction[0] = CSwitchDoc::FirstGroupFunction;
        }
        ASSERT_TRUE(m_doc.AddContactInput(30, 8));
        dynamic_cast<CContaktDoc&>(*m_doc.GetItem(30)).m_nInputMode[0] = CContaktDoc::FirstGroupMode;
        ASSERT_TRUE(m_doc.AddPhotocell(40));
        auto& card = dynamic_cast<CPhotoDoc&>(*m_doc.GetItem(40));
        card.m_nTriggersUsed = CPhotoDoc::kTriggers;
        card.m_nFunction[0] = CPhotoDoc::kFirstGroupFunction;
        card.m_nCellType.fill(CPhotoDoc::CellExterior);
        ASSERT_TRUE(m_doc.AddInterfaceCard(50));
        ASSERT_TRUE(m_doc.AddThermostatInterface(100, 16));
        // The group the rows work, and the one the groups dialog shows.
        m_doc.GetGroup(0)->m_nType = 2;
        CGroup& group = *m_doc.GetGroup(2);
        group.m_strName = QStringLiteral("Stacks");
        group.m_nType = 2;
        Tree().Refresh(-1, false);
    }

    std::unique_ptr<QWidget> m_pDialog;
};

TEST_P(WindowTextFitTest, EveryCaptionButtonAndListShowsItsWholeText) {
    QWidget* window = GetParam().open(*this);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    GrabForReview(window, QString::fromLatin1(GetParam().name));
    int looked = 0;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible() || GetParam().narrowLists.contains(ControlId::Of(control)))
            continue;
        const SFit fit = FitOf(*control, GetParam().buttonsWrap);
        if (fit.text.isEmpty())
            continue;
        ++looked;
        EXPECT_LE(fit.needed, fit.room.width()) << Describe(*control, fit);
    }
    EXPECT_GT(looked, 0) << "the window shows no text";
}

QWidget* RelayOutputs(WindowTextFitTest& test, int mode) {
    auto* form = qobject_cast<CRelayView*>(test.Form(1));
    auto* panel = dynamic_cast<CRelayDoc*>(test.Job().GetItem(1));
    if (!form || !panel)
        return nullptr;
    return test.Show(std::make_unique<CSetRelayOutputsDlg>(*panel, form, mode, &test.MainFrame()));
}

const SWindowCase kWindows[] = {
    {"Clock", [](WindowTextFitTest& t) { return t.Form(0); }, true},
    {"RelayPanel", [](WindowTextFitTest& t) { return t.Form(1); }},
    {"BreakerPanel", [](WindowTextFitTest& t) { return t.Form(7); }},
    {"DimmerPanel", [](WindowTextFitTest& t) { return t.Form(13); }},
    {"SwitchVq", [](WindowTextFitTest& t) { return t.Form(20 + CSwitchDoc::TypeVq); }},
    {"SwitchXj", [](WindowTextFitTest& t) { return t.Form(20 + CSwitchDoc::TypeXj); }},
    {"SwitchGpKey", [](WindowTextFitTest& t) { return t.Form(20 + CSwitchDoc::TypeGpKey); }},
    {"SwitchGp", [](WindowTextFitTest& t) { return t.Form(20 + CSwitchDoc::TypeGp); }},
    {"SwitchMarvo", [](WindowTextFitTest& t) { return t.Form(20 + CSwitchDoc::TypeMarvo); }},
    {"SwitchWx", [](WindowTextFitTest& t) { return t.Form(20 + CSwitchDoc::TypeWx); }},
    {"ContactInput", [](WindowTextFitTest& t) { return t.Form(30); }},
    // The card type and the cell types.
    {"Photocell", [](WindowTextFitTest& t) { return t.Form(40); }, false, {1034, 1097, 1103, 1109}},
    {"InterfaceCard", [](WindowTextFitTest& t) { return t.Form(50); }},
    {"ThermostatInterface", [](WindowTextFitTest& t) { return t.Form(100); }},
    {"SetRelayTypes", [](WindowTextFitTest& t) { return RelayOutputs(t, CSetOutputsBase::ModeRelayType); }},
    {"SetRelayVoltages", [](WindowTextFitTest& t) { return RelayOutputs(t, CSetOutputsBase::ModeVoltage); }},
    {"SetRelayZones", [](WindowTextFitTest& t) { return RelayOutputs(t, CSetOutputsBase::ModeZone); }},
    {"EditGroups",
     [](WindowTextFitTest& t) {
         auto dialog = std::make_unique<CEditGroupsDlg>(t.Job(), &t.MainFrame());
         ControlId::Find<CMyComboBox>(dialog.get(), CEditGroupsDlg::IdGroupList)->SetCurSelQuiet(2);
         dialog->ShowGroup();
         return t.Show(std::move(dialog));
     }},
    {"EditTimeSchedule",
     [](WindowTextFitTest& t) {
         return t.Show(std::make_unique<CEditScheduleDlg>(t.Job(), &t.MainFrame()));
     }},
    {"AddItem",
     [](WindowTextFitTest& t) {
         auto dialog = std::make_unique<CAddItemDlg>(&t.MainFrame());
         dialog->m_nType = 1;
         dialog->OnInitDialog();
         return t.Show(std::move(dialog));
     }},
    {"Connection",
     [](WindowTextFitTest& t) {
         return t.Show(std::make_unique<CConnectionDlg>(
             t.Manager(), QString::fromLatin1(CMainFrame::kDefaultClockPassword), &t.MainFrame()));
     }},
    {"Transfer",
     [](WindowTextFitTest& t) {
         auto dialog = std::make_unique<CImExDialog>(t.Manager(), t.Prompt(), &t.MainFrame());
         dialog->m_pDoc = &t.Job();
         dialog->m_pFrame = &t.MainFrame();
         return t.Show(std::move(dialog));
     }},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowTextFitTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<SWindowCase>& info) { return info.param.name; });

} // namespace
