#pragma once

#include "devices/panels/CPanelView.h"

#include <array>

class CBreakerDoc;
class CMyButton;
class CMyComboBox;
class CMyEdit;
class CPrompt;
class QLabel;

// The form of a breaker panel: the panel's options above, one row per breaker position in two
// columns (odd positions left, even right), the enclosure, feed and programming fields below,
// and the live state of every position while a session is open. Every value is written into
// the panel the moment the user commits it.
class CBreakerView : public CPanelView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 108;
    static constexpr int kRowBase = 7000;
    static constexpr int kRowStride = 6;
    enum EColumn { ColState, ColRemote, ColAmps, ColPoles, ColZone, ColLoadName };

    CBreakerView(CBreakerDoc* panel, const CFormLinks& links, QWidget* parent = nullptr);

    CBreakerDoc* Panel() const;
    // Fills the whole form from the panel; a stored flush panel with another NEMA rating is
    // corrected, and told so once the form stands.
    void OnInitialUpdate() override;
    void OnNotify(quint32 wParam, quint32 lParam) override;

    void OnCommand(int id, int code) override;

    static int RowId(int position, int column) { return kRowBase + kRowStride * position + column; }
    // The height of the rows' part of the form: 169 + 20 per line of two positions.
    int BreakerAreaHeight() const;
    int LowerSectionTop() const;

    void RecalcLayout(bool repaint);
    void BuildBreakerRows();
    // Makes the number of positions follow the feed current; TRUE when it changed it.
    bool CheckFeedCurrentRule();
    void ResetBreakerStates();

private:
    void CreateUpperSection();
    void CreateLowerSection();
    QLabel* AddLabel(QWidget* owner, const QString& text, int x, int y, int w, int h = 17);
    void CreateRow(int position);
    void FillRow(int position, int owner);
    void FillAmps(CMyComboBox* list, int owner) const;
    void FillPoles(CMyComboBox* list, int owner) const;
    void FillFields();
    // Flush mounting takes NEMA rating 1; TRUE when the rating had to change.
    bool ApplyFlushRule();
    void ShowFlushMessage();
    void ReportFlushCorrection();
    void MoveLowerSection();
    void CommitAddress();
    void CommitRow(int id, int code);
    void SwitchBreaker(int position);

    CBreakerDoc* m_pPanel;
    QWidget* m_pLower = nullptr;
    QWidget* m_pLeftBox = nullptr;
    QWidget* m_pRightBox = nullptr;
    std::array<std::array<QWidget*, kRowStride>, 42> m_apRows{};
    int m_nLowerHeight = 0;
    quint8 m_nPollPosition = 0;
};
