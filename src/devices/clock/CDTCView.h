#pragma once

#include "views/CBusItemView.h"

#include <QRect>

#include <array>

class CDTCDoc;
class QPushButton;

// The clock's form: the connected clock's front panel. It draws the clock's 128 x 64 display
// as the connection manager holds it and presses the clock's eight keys through it. The panel
// scales with the pane; the schedules are edited in their own dialog, not here.
class CDTCView : public CBusItemView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 102;
    static constexpr int kFirstKey = 1024;
    static constexpr int kKeys = 8;
    // The design grid the panel is laid out on.
    static constexpr int kGridWidth = 256;
    static constexpr int kGridHeight = 128;
    // Session 0, bus record 0: the clock of the first session.
    static constexpr quint32 kDefaultKey = 0x0000FFFF;

    CDTCView(CDTCDoc* document, const CFormLinks& links, QWidget* parent = nullptr);
    ~CDTCView() override;

    quint32 DeviceKey() const { return m_nDeviceKey; }
    // The display area in the form's pixels, as the last layout scaled it.
    QRect DisplayRect() const { return m_displayRect; }

    // Scales the panel to the form: both ways alike unless the frame's "Full Size Clock" is on,
    // anchored at the top-left corner; the keys follow the session.
    void LayoutPanel();
    // 1004 starts the display streaming; 1004 and 1005 lay the panel out again; 1008 redraws
    // the display, taking the key of the display that changed when the detail says so.
    void OnNotify(quint32 wParam, quint32 lParam) override;
    // Alt with Right, Left, Up, Down, Enter or Esc presses the clock's keys 0..5. Answers
    // whether the key was one of them.
    virtual bool KeyDown(int key, Qt::KeyboardModifiers modifiers);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PressKey(int code);
    void SetScanMode(bool on);

    quint32 m_nDeviceKey = kDefaultKey;
    std::array<QPushButton*, kKeys> m_keys{};
    QRect m_displayRect;
};
