#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class CMyButton;
class CMyComboBox;
class CMyEdit;
class QWidget;

// The first eight controls of a switch button's, a contact input's or a photocell trigger's
// row: its state button, its function, the chosen group's type and properties, and its on
// and off load lists with the buttons that open Edit Loads on them. The row's form creates
// them the first time the row is in use and then only moves, fills, shows and hides them.
class CLoadRow {
public:
    enum EColumn {
        ColState,
        ColFunction,
        ColGroupType,
        ColGroup,
        ColOnList,
        ColOnButton,
        ColOffButton,
        ColOffList
    };
    static constexpr int kColumns = 8;

    using Connector = std::function<void(QWidget*)>;

    // The five modes, then "GROUP1" .. "GROUP32": position = a button's or an input's function.
    static const QStringList& ModeEntries();

    bool IsCreated() const { return m_apControl[ColState] != nullptr; }
    // The eight controls, ids firstId + column, each given to connect; none shown yet.
    void Create(QWidget* owner, int firstId, const QString& stateText, const QString& groupText,
                const QStringList& functions, const Connector& connect);

    CMyButton* State() const;
    CMyComboBox* Function() const;
    CMyComboBox* GroupType() const;
    CMyButton* GroupButton() const;
    CMyEdit* OnList() const;
    CMyButton* OnButton() const;
    CMyButton* OffButton() const;
    CMyEdit* OffList() const;
    QWidget* Control(int column) const { return m_apControl[static_cast<std::size_t>(column)]; }

    // Columns 0..3 from the row's left edge x (widths and offsets of the form's layout).
    struct SHead {
        int stateWidth;
        int functionLeft;
        int functionWidth;
        int groupTypeLeft;
        int groupTypeWidth;
        int groupLeft;
        int groupWidth;
    };
    void PlaceHead(int x, int top, const SHead& head);
    // The lists from onLeft, each listWidth wide, the buttons 2 apart between them; the off
    // pair shows only in a mix row.
    void PlaceLoads(int onLeft, int top, int listWidth, int onButtonWidth, int offButtonWidth,
                    int offListWidth, bool mix);
    void ShowGroupColumns(bool group);
    void Show();
    void Hide();

private:
    std::array<QWidget*, kColumns> m_apControl{};
};
