#include "devices/clock/CDTCView.h"

#include "comm/CDeviceRequests.h"
#include "devices/clock/CDTCDoc.h"
#include "platform/ControlId.h"
#include "views/CFormHost.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

struct SPanelPart {
    QRect rect; // on the 256 x 128 design grid: left, top, right, bottom
    const char* text;
};

// The display area, then the keys in the order of their codes 0..7.
constexpr std::array<SPanelPart, 1 + CDTCView::kKeys> kParts{{
    {QRect(QPoint(63, 8), QPoint(191, 72)), nullptr},
    {QRect(QPoint(8, 8), QPoint(38, 38)), "SCROLL UP"},
    {QRect(QPoint(8, 46), QPoint(38, 76)), "SCROLL DOWN"},
    {QRect(QPoint(218, 8), QPoint(248, 38)), "TAB UP"},
    {QRect(QPoint(218, 46), QPoint(248, 76)), "TAB DOWN"},
    {QRect(QPoint(218, 83), QPoint(248, 113)), "ENTER"},
    {QRect(QPoint(8, 83), QPoint(38, 113)), "EXIT"},
    {QRect(QPoint(57, 89), QPoint(87, 119)), "DELETE"},
    {QRect(QPoint(113, 89), QPoint(143, 119)), "HELP"},
}};

// The keyboard's way to the clock's keys 0..5, with Alt held.
int KeyCode(int key) {
    switch (key) {
    case Qt::Key_Right:
        return 0;
    case Qt::Key_Left:
        return 1;
    case Qt::Key_Up:
        return 2;
    case Qt::Key_Down:
        return 3;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 4;
    case Qt::Key_Escape:
        return 5;
    default:
        return -1;
    }
}

// The rectangle's corners scaled each way and truncated toward zero, as the panel's grid
// gives them (right and bottom are the exclusive edges).
QRect Scaled(const QRect& grid, float sx, float sy) {
    const int left = static_cast<int>(static_cast<float>(grid.left()) * sx);
    const int top = static_cast<int>(static_cast<float>(grid.top()) * sy);
    const int right = static_cast<int>(static_cast<float>(grid.right()) * sx);
    const int bottom = static_cast<int>(static_cast<float>(grid.bottom()) * sy);
    return QRect(left, top, right - left, bottom - top);
}

// A clock key: its text wraps onto several lines when the key is narrow.
class CPanelKey : public QPushButton {
public:
    CPanelKey(const QString& text, QWidget* parent) : QPushButton(text, parent) {
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

} // namespace

CDTCView::CDTCView(CDTCDoc* document, const CFormLinks& links, QWidget* parent)
    : CBusItemView(kTemplateId, document, links, parent) {
    ControlId::MarkScope(this);
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kKeys; ++i) {
        auto* key = new CPanelKey(QString::fromLatin1(kParts[static_cast<size_t>(i + 1)].text), this);
        ControlId::Set(key, kFirstKey + i);
        key->installEventFilter(this);
        connect(key, &QPushButton::clicked, this, [this, i] { PressKey(i); });
        m_keys[static_cast<size_t>(i)] = key;
    }
    SetScanMode(true);
}

CDTCView::~CDTCView() {
    SetScanMode(false);
}

QSize CDTCView::sizeHint() const {
    return {2 * kGridWidth, 2 * kGridHeight};
}

// At scale 1 the display shows one pixel per dot; below it the pane scrolls.
QSize CDTCView::minimumSizeHint() const {
    return {kGridWidth, kGridHeight};
}

void CDTCView::LayoutPanel() {
    float sx = static_cast<float>(width()) / kGridWidth;
    float sy = static_cast<float>(height()) / kGridHeight;
    const CFormHost* frame = GetMainFrame();
    if (!frame || !frame->IsFullSizeClock())
        sx = sy = std::min(sx, sy);
    m_displayRect = Scaled(kParts[0].rect, sx, sy);
    const bool sessionOpen = frame && frame->IsSessionOpen();
    for (int i = 0; i < kKeys; ++i) {
        QPushButton* key = m_keys[static_cast<size_t>(i)];
        key->setEnabled(sessionOpen);
        key->setGeometry(Scaled(kParts[static_cast<size_t>(i + 1)].rect, sx, sy));
    }
    update();
}

void CDTCView::resizeEvent(QResizeEvent* event) {
    CBusItemView::resizeEvent(event);
    LayoutPanel();
}

// The form paints the display area only: the clock's screen, or white without a session.
void CDTCView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CDeviceRequests* requests = GetRequests();
    if (!requests || !requests->DrawDevice(m_nDeviceKey, m_displayRect, painter))
        painter.fillRect(m_displayRect, Qt::white);
}

void CDTCView::OnNotify(quint32 wParam, quint32 lParam) {
    switch (wParam >> 16) {
    case 1004:
        // A session opened while the panel is shown streams the display to it too.
        SetScanMode(true);
        LayoutPanel();
        break;
    case 1005:
        LayoutPanel();
        break;
    case 1008:
        if ((wParam & 0xFFFF) != 0)
            m_nDeviceKey = lParam & 0xFFFF0000;
        update();
        break;
    default:
        break;
    }
}

bool CDTCView::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const int code = KeyCode(key);
    if (code < 0 || !(modifiers & Qt::AltModifier))
        return false;
    PressKey(code);
    return true;
}

// The keys reach the clock from the form and from its buttons alike; the release needs
// nothing, since the session releases every key it pressed.
bool CDTCView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (KeyDown(key->key(), key->modifiers()))
            return true;
    }
    return CBusItemView::eventFilter(watched, event);
}

void CDTCView::keyPressEvent(QKeyEvent* event) {
    if (!KeyDown(event->key(), event->modifiers()))
        CBusItemView::keyPressEvent(event);
}

void CDTCView::PressKey(int code) {
    if (CDeviceRequests* requests = GetRequests())
        requests->PressKey(m_nDeviceKey, code);
}

void CDTCView::SetScanMode(bool on) {
    if (CDeviceRequests* requests = GetRequests())
        requests->SetScanMode(0, on);
}
