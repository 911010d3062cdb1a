#pragma once

#include <QElapsedTimer>
#include <QPushButton>

// A form's button: the state button of an output, drawn in two halves by its state; or a
// plain push button or check box with the same keyboard rules. A click reports code 0.
class CMyButton : public QPushButton {
    Q_OBJECT

public:
    enum class EKind { State, Push, CheckBox };
    static constexpr int kStateCount = 8;
    // The command a form sends a button to set its state unless a hold is running.
    static constexpr int kStateCommand = 32799;

    CMyButton(const QString& text, int id, EKind kind, QWidget* parent = nullptr);

    int GetState() const { return m_nState; }
    // A new state repaints the button; an equal one, or one without colours, does nothing.
    void SetState(int state);
    // State commands within the next milliseconds are ignored; 0 lifts a hold.
    void StartTimedState(int milliseconds);
    // The state command, applied when no hold runs.
    void OnStateCommand(int state);
    // The state command, applied once the event loop gets to it.
    void PostStateCommand(int state);

    // Upper and lower colours of a state; the system button face for state 0.
    QColor UpperColour(int state) const;
    QColor LowerColour(int state) const;

signals:
    void Notify(int id, int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;

private:
    void PaintState();
    void PaintCheckBox();

    EKind m_kind;
    int m_nState = 0;
    QElapsedTimer m_holdStart;
    qint64 m_nHoldLength = 0;
};
