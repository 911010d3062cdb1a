/*
 * Draws and drives the form buttons. State commands pass through OnStateCommand, which drops them
 * while a hold runs, and end in SetState, which repaints only on a real change. Painting branches
 * on the kind: state buttons are drawn by hand from the two colour tables, check boxes through the
 * style, and push buttons by Qt. Clicks leave as Notify with the control id, and arrow keys follow
 * CFormGrid for buttons whose id lies in a grid.
 */
#include "views/CMyButton.h"

#include "platform/ControlId.h"
#include "views/CFormGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <array>

namespace {

// The table entry for state 0 is not read: UpperColour and LowerColour take the palette's button
// colour first.
constexpr QRgb kFace = 0;
constexpr std::array<QRgb, CMyButton::kStateCount> kUpper{kFace,
                                                          qRgb(192, 192, 192),
                                                          qRgb(0, 192, 0),
                                                          qRgb(192, 0, 0),
                                                          qRgb(192, 192, 192),
                                                          qRgb(192, 192, 192),
                                                          qRgb(255, 255, 255),
                                                          qRgb(160, 160, 160)};
// Must stay index for index with kUpper. States 4 and 5 alone differ between the halves: grey
// above, green or red below.
constexpr std::array<QRgb, CMyButton::kStateCount> kLower{
    kFace,           qRgb(192, 192, 192), qRgb(0, 192, 0),     qRgb(192, 0, 0),
    qRgb(0, 192, 0), qRgb(192, 0, 0),     qRgb(255, 255, 255), qRgb(160, 160, 160)};

// Scales each channel to 67 percent in whole numbers, so 192 becomes 128.
QColor Dark(const QColor& c) {
    return QColor(c.red() * 67 / 100, c.green() * 67 / 100, c.blue() * 67 / 100);
}

// Scales each channel to 117 percent, so 192 becomes 224; the cap matters for white, where 255
// would give 298.
QColor Light(const QColor& c) {
    return QColor(std::min(255, c.red() * 117 / 100), std::min(255, c.green() * 117 / 100),
                  std::min(255, c.blue() * 117 / 100));
}

bool IsValidState(int state) {
    return state >= 0 && state < CMyButton::kStateCount;
}

} // namespace

CMyButton::CMyButton(const QString& text, int id, EKind kind, QWidget* parent)
    : QPushButton(text, parent), m_kind(kind) {
    ControlId::Set(this, id);
    // The timer must be running before OnStateCommand reads it; with a hold length of 0 the first
    // command passes at once.
    m_holdStart.start();
    setCheckable(kind == EKind::CheckBox);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Notify(ControlId::Of(this), 0); });
}

void CMyButton::SetState(int state) {
    if (state == m_nState || !IsValidState(state))
        return;
    m_nState = state;
    update();
}

void CMyButton::StartTimedState(int milliseconds) {
    m_holdStart.restart();
    m_nHoldLength = milliseconds;
}

void CMyButton::OnStateCommand(int state) {
    // A command during a hold is dropped, not kept for later. After StartTimedState(500), one at
    // 200 ms is lost and one at 500 ms applies. SetState called directly ignores the hold.
    if (m_holdStart.elapsed() < m_nHoldLength)
        return;
    m_nHoldLength = 0;
    SetState(state);
}

void CMyButton::PostStateCommand(int state) {
    // The hold is checked when the queued call runs, not when it is posted. With this as its
    // context, the call is discarded if the button is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, state] { OnStateCommand(state); }, Qt::QueuedConnection);
}

QColor CMyButton::UpperColour(int state) const {
    if (!IsValidState(state) || state == 0)
        return palette().color(QPalette::Button);
    return QColor(kUpper[static_cast<std::size_t>(state)]);
}

QColor CMyButton::LowerColour(int state) const {
    if (!IsValidState(state) || state == 0)
        return palette().color(QPalette::Button);
    return QColor(kLower[static_cast<std::size_t>(state)]);
}

QSize CMyButton::sizeHint() const {
    if (m_kind != EKind::State)
        return QPushButton::sizeHint();
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 10, metrics.height() + 6};
}

void CMyButton::paintEvent(QPaintEvent* event) {
    switch (m_kind) {
    case EKind::State:
        PaintState();
        break;
    case EKind::CheckBox:
        PaintCheckBox();
        break;
    case EKind::Push:
        QPushButton::paintEvent(event);
        break;
    }
}

void CMyButton::PaintCheckBox() {
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    // initFrom knows only general widget state, so the check mark and the pressed look have to be
    // added here.
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
}

// Two halves in the state's colours, split lower while pushed, with a raised or sunk edge.
void CMyButton::PaintState() {
    const int w = width();
    const int h = height();
    const QColor upper = UpperColour(m_nState);
    const QColor lower = LowerColour(m_nState);
    const bool pushed = isDown();
    // Pushing moves the split down two pixels: at height 20 the upper half covers 12 rows instead
    // of 10.
    const int split = h / 2 + (pushed ? 2 : 0);

    QPainter painter(this);
    painter.fillRect(0, 0, w, split, upper);
    painter.fillRect(0, split, w, h - split, lower);

    QRect r(0, 0, w, h);
    if (hasFocus()) {
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, w - 1, h - 1);
        // The focus frame takes the outermost pixel, so the raised or sunk edge moves one pixel
        // inward.
        r.adjust(1, 1, -1, -1);
    }
    const int left = r.left();
    const int top = r.top();
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    // Measured from top, this meets the unpushed split with or without the frame: height 20 gives
    // 0 + 10 or 1 + 9. The pushed branch adds the same 2 as split does.
    const int m = r.height() / 2;
    auto column = [&](int x, int y, int length, const QColor& c) {
        if (length > 0)
            painter.fillRect(x, y, 1, length, c);
    };
    auto row = [&](int x, int y, int length, const QColor& c) {
        if (length > 0)
            painter.fillRect(x, y, length, 1, c);
    };
    QRect textRect;
    if (pushed) {
        row(left, top, r.width(), Dark(upper));
        for (int x : {left, right - 1}) {
            column(x, top, m + 2, Dark(upper));
            column(x, top + m + 2, r.height() - m - 2, Dark(lower));
        }
        row(left, bottom - 1, r.width(), Dark(lower));
        // Left and top move by 2 while the far edges stay, so the centred text shifts about one
        // pixel right and down.
        textRect = QRect(5, 3, w - 8, h - 5);
    } else {
        // The black right and bottom lines come first; the light and dark lines after them are
        // shortened or inset so as not to cover them.
        column(right - 1, top, r.height(), Qt::black);
        row(left, bottom - 1, r.width(), Qt::black);
        row(left, top, r.width() - 1, Light(upper));
        column(left, top, m, Light(upper));
        column(left, top + m, r.height() - m - 1, Light(lower));
        column(right - 2, top + 1, m - 1, Dark(upper));
        column(right - 2, top + m, r.height() - m - 2, Dark(lower));
        row(left + 1, bottom - 2, r.width() - 2, Dark(lower));
        textRect = QRect(3, 1, w - 6, h - 3);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
}

// Up and Down move between the rows of the form's grid; Left and Right along the tab order.
void CMyButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (CFormGrid::RangeOf(ControlId::Of(this)) != CFormGrid::ERange::None &&
        !(event->modifiers() & Qt::KeypadModifier)) {
        // The key is consumed even when there is no neighbour, as in the photocell range, whose
        // step is 0. Keypad arrows skip this block and go to QPushButton.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Past the first or last row the focus stays.
            if (QWidget* next = CFormGrid::Neighbour(this, key == Qt::Key_Down ? 1 : -1))
                next->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            focusNextPrevChild(key == Qt::Key_Right);
            return;
        }
    }
    QPushButton::keyPressEvent(event);
}
