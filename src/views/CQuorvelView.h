#pragma once

#include "views/CBusItemView.h"

#include <array>

class CMyEdit;
class CMyTextEdit;
class QLabel;
class QListWidget;

// The job cover page: the job's 23 cover strings, its statistics line and its revision
// history with the note of the chosen revision, of which only the newest can be edited. It
// shows the job alone and keeps nothing of its own.
class CQuorvelView : public CBusItemView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 101;
    static constexpr int kFirstField = 1000;
    static constexpr int kRevisionList = 1184;
    static constexpr int kRevisionNote = 1185;
    static constexpr int kStatistics = 1249;

    CQuorvelView(const CFormLinks& links, QWidget* parent = nullptr);
    ~CQuorvelView() override;

    void OnInitialUpdate() override;
    // Rebuilds the revision list, keeping the chosen revision, and shows its note.
    void FillRevisionList();

private:
    QWidget* BuildFields();
    QWidget* BuildHistory();
    void OnFieldNotify(int id, int code);
    void OnRevisionChosen();
    void OnNoteCommitted();
    void ShowNote(int revision);

    std::array<CMyEdit*, 23> m_apFields{};
    QLabel* m_pStatistics = nullptr;
    QListWidget* m_pRevisions = nullptr;
    CMyTextEdit* m_pNote = nullptr;
};
