/*
 * Checks how numbered controls are found: a search goes down from the widget it is given, stops at
 * a marked scope, prefers the shallower match, and answers null when the id is not in reach.
 */
#include "platform/ControlId.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QLineEdit* NumberedEdit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    ControlId::Set(edit, id);
    return edit;
}

TEST(ControlIdTest, FindsTheControlOfItsOwnWindowOnly) {
    QWidget form;
    auto* box = new QWidget(&form);
    QLineEdit* inBox = NumberedEdit(box, 1000);
    auto* column = new QWidget(&form);
    // From form the mark hides 10000, yet a search started at column itself still finds it.
    ControlId::MarkScope(column);
    QLineEdit* inColumn = NumberedEdit(column, 10000);

    EXPECT_EQ(ControlId::Find<QLineEdit>(&form, 1000), inBox);
    EXPECT_EQ(ControlId::Find(&form, 10000), nullptr);
    EXPECT_EQ(ControlId::Find<QLineEdit>(column, 10000), inColumn);
    EXPECT_EQ(ControlId::Of(inColumn), 10000);
    EXPECT_EQ(ControlId::Of(box), 0);
}

TEST(ControlIdTest, TheShallowerOfTwoEqualIdsWins) {
    QWidget form;
    auto* inner = new QWidget(&form);
    // Created first, so creation order cannot explain the result.
    NumberedEdit(inner, 7);
    QLineEdit* top = NumberedEdit(&form, 7);
    EXPECT_EQ(ControlId::Find<QLineEdit>(&form, 7), top);
}

} // namespace
