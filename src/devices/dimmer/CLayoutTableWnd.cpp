/*
 * Turns a table of rows into child controls and keeps them in step with integers and strings owned
 * elsewhere, reached through raw pointers. The constructor walks the table once, and a row's index
 * is its handle from then on. Values reach the controls through DisplayRow; they come back through
 * CommitEdit when a field loses the focus and through CommitList when the user picks an entry.
 * Both commits end in Changed, which lets the derived window react and then marks the bus
 * document. A depth counter shared by all windows tells DisplayRow whether it runs inside such a
 * change, the one case where showing may write to a field. Bound fields must outlive their
 * binding.
 */
#include "devices/dimmer/CLayoutTableWnd.h"

#include "document/CBolvarDoc.h"
#include "platform/ControlId.h"
#include "platform/TextRules.h"
#include "views/CMyButton.h"
#include "views/CQuorvelComboBox.h"
#include "views/CQuorvelEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>

#include <algorithm>

namespace {

constexpr int kFirstControlId = 10000;
// The height of a closed list. The table gives a list's height with the list dropped, which only
// sets how many entries it shows.
constexpr int kListHeight = 22;
// Marks an entry that DisplayRow added for a value outside the list, so that it can be told from
// the real ones and removed later.
constexpr int kExtraRole = Qt::UserRole + 1;
constexpr int kLabelReach = 8;

// How deep the editor is in applying a user's change: the refreshes a change brings about
// run inside it, a mere showing of a scene outside.
int g_nChangeDepth = 0;

std::function<void()>& BeepHook() {
    static std::function<void()> hook;
    return hook;
}


// Backward moves are recognised by CQuorvelEdit itself. A code that is neither kind moves nothing
// here, and OnFocusMove passes it on with FocusLeaves.
bool IsForward(int code) {
    return code == CQuorvelEdit::MoveTab || code == CQuorvelEdit::MoveDown || code == CQuorvelEdit::MoveRight;
}

// A stored text as a multi-line field shows it, with the field's own line breaks.
QString ShownText(const QString& stored) {
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString Number(int value) {
    // Pads to two digits without cutting longer numbers: 7 gives "07" and 120 gives "120".
    return QString::asprintf("%02d", value);
}

} // namespace

// Built piece by piece: a full bus lists hundreds of channels in every window of the editor.
QString CLayoutTableWnd::ChannelText(int channel) {
    // The high part is the address and the low byte the channel: 773 = 3 * 256 + 5 gives "ID#3-5".
    return QLatin1String("ID#") + QString::number(channel >> 8) + u'-' + QString::number(channel & 0xFF);
}

void CLayoutTableWnd::AddChannelEntries(QComboBox* list, const QList<int>& channels) {
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    QList<QStandardItem*> items;
    items.reserve(channels.size());
    for (int channel : channels) {
        auto* item = new QStandardItem(ChannelText(channel));
        // Qt::UserRole is the default role of findData and itemData, so DisplayRow and CommitList
        // find the channel number there.
        item->setData(channel, Qt::UserRole);
        items.append(item);
    }
    if (model)
        model->invisibleRootItem()->appendRows(items);
}

void CLayoutTableWnd::SetBeepHook(std::function<void()> hook) {
    BeepHook() = std::move(hook);
}

void CLayoutTableWnd::Beep() {
    if (BeepHook())
        BeepHook()();
    else
        QApplication::beep();
}

CLayoutTableWnd::CLayoutTableWnd(std::span<const SRow> table, QWidget* parent) : QWidget(parent) {
    // The ids of the fields repeat in every window of the scene editor.
    ControlId::MarkScope(this);
    // The controls take the font from their window as they are made: a font set on each list
    // afterwards would build the list's drop-down at once, dozens of them per scene editor.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    // One check serves every number field of the window: each of its own would compile the
    // pattern again at the field's first text.
    m_pDigits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    m_rows.reserve(table.size());
    int nextId = kFirstControlId;
    for (const SRow& row : table) {
        // Each table row gets a slot, even one whose kind makes no control, so that indexes into
        // m_rows equal indexes into the table.
        m_rows.push_back(SBoundRow{row});
        CreateControl(m_rows.back(), nextId);
    }
}

// Every control starts hidden; the window's refresh shows the ones that apply.
void CLayoutTableWnd::CreateControl(SBoundRow& bound, int& nextId) {
    const SRow& row = bound.row;
    QWidget* control = nullptr;
    switch (row.kind) {
    case StaticLeft:
    case StaticCentre:
    case StaticRight: {
        auto* label = new QLabel(QString::fromUtf8(row.text ? row.text : ""), this);
        const Qt::Alignment side = row.kind == StaticLeft     ? Qt::AlignLeft
                                   : row.kind == StaticCentre ? Qt::AlignHCenter
                                                              : Qt::AlignRight;
        label->setAlignment(side | Qt::AlignTop);
        // Only the labels of several lines wrap.
        label->setWordWrap(row.h > 20);
        control = label;
        break;
    }
    case PushButton:
        control = new CMyButton(QString::fromUtf8(row.text ? row.text : ""), nextId++,
                                CMyButton::EKind::State, this);
        // Buttons stay out of the focus order, and CanTakeFocus leaves their kind out too.
        control->setFocusPolicy(Qt::NoFocus);
        break;
    case NumberEdit:
    case TextEdit: {
        auto* edit = new CQuorvelEdit(nextId++, this);
        // The validator admits digits only and knows nothing of the row's limits, which CommitEdit
        // applies. A text field is held to its length while typing.
        if (row.kind == NumberEdit)
            edit->setValidator(m_pDigits);
        else
            edit->setMaxLength(row.max);
        connect(edit, &CQuorvelEdit::FocusMove, this, &CLayoutTableWnd::OnFocusMove);
        edit->installEventFilter(this);
        control = edit;
        break;
    }
    case MultiLineEdit: {
        auto* edit = new QPlainTextEdit(this);
        ControlId::Set(edit, nextId++);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // This field has no FocusMove signal to connect, so the filter handles its Tab keys as
        // well as its loss of focus.
        edit->installEventFilter(this);
        control = edit;
        break;
    }
    case DropList:
    case ListText: {
        auto* list = new CQuorvelComboBox(nextId++, this);
        // Turns the dropped height into a number of entries at 16 pixels each: 200 gives 12, and
        // anything under 32 gives 1.
        list->setMaxVisibleItems(std::max(1, row.h / 16));
        // QComboBox emits activated for a user's choice only, so the selections DisplayRow makes
        // don't come back as commits.
        connect(list, &QComboBox::activated, this,
                [this, list](int index) { CommitList(RowOf(list), index); });
        connect(list, &CQuorvelComboBox::FocusMove, this, &CLayoutTableWnd::OnFocusMove);
        control = list;
        break;
    }
    default:
        // A row of another kind keeps a null control, which the methods working on rows have to
        // allow for.
        return;
    }
    const int h = (row.kind == DropList || row.kind == ListText) ? kListHeight : row.h;
    // A right-aligned label may reach a little further left than its place, never right.
    const int reach = row.kind == StaticRight ? kLabelReach : 0;
    // The width grows by as much as the left edge moves: a right-aligned label at x 40, width 60,
    // gets x 32, width 68, and still ends at 100.
    control->setGeometry(row.x - reach, row.y, row.w + reach, h);
    control->hide();
    bound.control = control;
}

QWidget* CLayoutTableWnd::Control(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    const SBoundRow& bound = m_rows[static_cast<std::size_t>(row)];
    // Relies on the static kinds being numbered first. Labels are reached through RowText and
    // SetRowText instead.
    return bound.row.kind <= StaticRight ? nullptr : bound.control;
}

QComboBox* CLayoutTableWnd::List(int row) const {
    return qobject_cast<QComboBox*>(Control(row));
}

QString CLayoutTableWnd::RowText(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    QWidget* control = m_rows[static_cast<std::size_t>(row)].control;
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return {};
}

bool CLayoutTableWnd::IsRowShown(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return false;
    const QWidget* control = m_rows[static_cast<std::size_t>(row)].control;
    // isHidden reflects the control's own show or hide state, so a row counts as shown even while
    // the window around it isn't on the screen.
    return control && !control->isHidden();
}

int CLayoutTableWnd::RowOf(const QObject* control) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].control == control)
            return static_cast<int>(i);
    }
    return -1;
}

// Keeps the pointer and doesn't display anything; DisplayRow must follow. If a row has both a text
// and a word bound, the text wins in DisplayRow and CommitEdit.
void CLayoutTableWnd::BindWord(int row, int* word) {
    m_rows[static_cast<std::size_t>(row)].word = word;
}

void CLayoutTableWnd::BindText(int row, QString* text) {
    m_rows[static_cast<std::size_t>(row)].text = text;
}

// extraSeen is left as it is. It is only compared as an address, so the same field bound again
// still counts as seen, while another field does not.
void CLayoutTableWnd::UnbindAll() {
    for (SBoundRow& row : m_rows) {
        row.word = nullptr;
        row.text = nullptr;
    }
}

void CLayoutTableWnd::SetRowText(int row, const QString& text) {
    QWidget* control = m_rows[static_cast<std::size_t>(row)].control;
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

void CLayoutTableWnd::ShowRow(int row, bool show) {
    if (QWidget* control = m_rows[static_cast<std::size_t>(row)].control)
        control->setVisible(show);
}

void CLayoutTableWnd::EnableRow(int row, bool enable) {
    if (QWidget* control = m_rows[static_cast<std::size_t>(row)].control)
        control->setEnabled(enable);
}

void CLayoutTableWnd::DisplayAll() {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        DisplayRow(static_cast<int>(i));
}

QString CLayoutTableWnd::ExtraEntryText(int, int value) const {
    return QString::number(value);
}

bool CLayoutTableWnd::KeepsUnlisted(int, int) const {
    return false;
}

// Whether a list is hidden decides how an unlisted value is treated, so ShowRow has to come before
// this for a row that is being brought up.
void CLayoutTableWnd::DisplayRow(int row) {
    SBoundRow& bound = m_rows[static_cast<std::size_t>(row)];
    if (bound.text) {
        if (auto* edit = qobject_cast<QLineEdit*>(bound.control))
            edit->setText(*bound.text);
        else if (auto* box = qobject_cast<QPlainTextEdit*>(bound.control))
            box->setPlainText(ShownText(*bound.text));
        return;
    }
    if (!bound.word)
        return;
    if (auto* list = qobject_cast<QComboBox*>(bound.control)) {
        const QSignalBlocker quiet(list);
        // An extra entry belongs to the field it was made for only.
        for (int i = list->count() - 1; i >= 0; --i) {
            if (list->itemData(i, kExtraRole).toBool() && list->itemData(i).toInt() != *bound.word)
                list->removeItem(i);
        }
        int index = list->findData(*bound.word);
        // A value found only as an earlier extra entry still counts as unlisted, and that entry is
        // left out of the number of real ones.
        const bool unlisted = index < 0 || list->itemData(index, kExtraRole).toBool();
        const int listed = list->count() - (index >= 0 && unlisted ? 1 : 0);
        // With entries 0, 1, 2 and a field of 7, a plain display adds an extra entry for 7 and
        // remembers the field, so later changes keep it. If the list first appears during a
        // change, the field takes the data of entry 0 instead. A hidden or empty list never
        // settles.
        const bool settle = unlisted && g_nChangeDepth > 0 && !list->isHidden() && listed > 0 &&
                            bound.extraSeen != bound.word && !KeepsUnlisted(row, *bound.word);
        if (!unlisted) {
            // Forgetting the field here means that a later unlisted value in it is judged afresh.
            bound.extraSeen = nullptr;
        } else if (settle) {
            // An extra entry made while the list was hidden was not recorded as seen, so it can
            // still be present when the list settles.
            if (index >= 0)
                list->removeItem(index);
            index = 0;
            *bound.word = list->itemData(0).toInt();
        } else if (index < 0) {
            list->addItem(ExtraEntryText(row, *bound.word), *bound.word);
            index = list->count() - 1;
            list->setItemData(index, true, kExtraRole);
        }
        if (unlisted && !settle && !list->isHidden())
            bound.extraSeen = bound.word;
        list->setCurrentIndex(index);
    } else if (auto* edit = qobject_cast<QLineEdit*>(bound.control)) {
        edit->setText(Number(*bound.word));
    }
}

bool CLayoutTableWnd::AcceptNumber(int, int) const {
    return true;
}

void CLayoutTableWnd::CommitEdit(int row) {
    // RowOf gives -1 for an object that is no row's control.
    if (row < 0)
        return;
    SBoundRow& bound = m_rows[static_cast<std::size_t>(row)];
    if (bound.text) {
        QString typed;
        if (auto* edit = qobject_cast<QLineEdit*>(bound.control))
            typed = edit->text();
        else if (auto* box = qobject_cast<QPlainTextEdit*>(bound.control)) {
            // A text passed through unedited stays as stored, whatever its breaks or length.
            if (box->toPlainText() == ShownText(*bound.text))
                return;
            // Breaks are converted before the cut, so each counts as two characters: "ab", a break
            // and "cd" with a limit of 5 is stored as "ab", CR, LF and "c".
            typed = box->toPlainText().replace(u'\n', QStringLiteral("\r\n")).left(bound.row.max);
        }
        if (typed == *bound.text)
            return;
        *bound.text = typed;
        Changed(row);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(bound.control);
    if (!bound.word || !edit || bound.row.kind != NumberEdit)
        return;
    int value = TextRules::ReadDecimal(edit->text());
    if (value == *bound.word)
        return;
    if (value < bound.row.min || value > bound.row.max) {
        Beep();
        value = std::clamp(value, bound.row.min, bound.row.max);
    }
    // The value can equal the field here only after clamping. With limits 0 to 59 and a stored 59,
    // typing 75 beeps once and restores "59" without marking a change. With a stored 10, the
    // clamped 59 is put to AcceptNumber, and a refusal beeps again and restores "10".
    if (value == *bound.word || !AcceptNumber(row, value)) {
        if (value != *bound.word)
            Beep();
        edit->setText(Number(*bound.word));
        return;
    }
    *bound.word = value;
    edit->setText(Number(value));
    Changed(row);
}

void CLayoutTableWnd::CommitList(int row, int index) {
    if (row < 0 || index < 0)
        return;
    SBoundRow& bound = m_rows[static_cast<std::size_t>(row)];
    auto* list = qobject_cast<QComboBox*>(bound.control);
    if (!bound.word || !list)
        return;
    const int value = list->itemData(index).toInt();
    // Picking the entry already in force, an extra one included, changes nothing and leaves the
    // document unmarked.
    if (value == *bound.word)
        return;
    *bound.word = value;
    Changed(row);
}

// Everything a change brings about is written before the one mark, which takes the undo
// snapshot.
void CLayoutTableWnd::Changed(int row) {
    // A counter and not a flag, so that a change nested within AfterChange doesn't end the outer
    // one early. Other windows refreshed from AfterChange see it too.
    ++g_nChangeDepth;
    AfterChange(row);
    --g_nChangeDepth;
    if (m_pBusDoc)
        m_pBusDoc->SetModifiedFlag(true);
}

bool CLayoutTableWnd::CanTakeFocus(int row) const {
    const SBoundRow& bound = m_rows[static_cast<std::size_t>(row)];
    // Depends on the editable kinds being numbered without a gap. isVisibleTo also rules out a
    // field whose parent within the window is hidden.
    return bound.control && bound.row.kind >= NumberEdit && bound.row.kind <= ListText &&
           bound.control->isVisibleTo(window()) && bound.control->isEnabled();
}

// Starts beside the given row and doesn't wrap round, so from -1 with step 1 tries row 0 first.
// The target is chosen before the old field loses the focus and commits its value.
bool CLayoutTableWnd::FocusRow(int from, int step) {
    for (int i = from + step; i >= 0 && i < static_cast<int>(m_rows.size()); i += step) {
        if (CanTakeFocus(i)) {
            m_rows[static_cast<std::size_t>(i)].control->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void CLayoutTableWnd::OnFocusMove(int code, QWidget* from) {
    // Entering goes to the first field able to take the focus, whatever the direction. A window
    // without one passes the same code on.
    if (from == this) {
        if (!FocusRow(-1, 1))
            emit FocusLeaves(code);
        return;
    }
    const int row = RowOf(from);
    const bool moved =
        row >= 0 && ((CQuorvelEdit::IsBackwardMove(code) && FocusRow(row, -1)) || (IsForward(code) && FocusRow(row, 1)));
    if (!moved)
        emit FocusLeaves(code);
}

bool CLayoutTableWnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The event isn't consumed, so the field still does its own focus-out handling after the
        // commit.
        CommitEdit(RowOf(watched));
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Shift+Tab may arrive as Backtab or as Tab with Shift held, and both count as
            // backward. Returning true keeps the text field from inserting a tab character.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            OnFocusMove(back ? CQuorvelEdit::MoveBackTab : CQuorvelEdit::MoveTab,
                        static_cast<QWidget*>(watched));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CLayoutTableWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill has to come first or it would cover the edge lines. The optional bottom line is
    // drawn last and so takes the lowest pixel of the black left edge.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.fillRect(0, 0, 1, height(), Qt::black);
    painter.fillRect(width() - 1, 0, 1, height(), Qt::white);
    if (m_bPaintBottomLine)
        painter.fillRect(0, height() - 1, width(), 1, Qt::white);
}
