// The form table holds together: ids and Tab orders once each, every field of the Start held
// by exactly one field control, one heading a group.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lesson/Form.h"
#include "lesson/Lesson.h"

namespace kelvane {
namespace {

TEST(FormTest, EachIdOnceAndEachFieldInExactlyOneFieldControl) {
    std::set<std::string> ids;
    std::set<int> tabOrders;
    for (const TFormControl& control : FormControls()) {
        SCOPED_TRACE(control.id);
        EXPECT_TRUE(ids.insert(control.id).second) << "an id twice";
        EXPECT_TRUE(tabOrders.insert(control.tabOrder).second) << "a Tab order twice";
        // The two sides agree only when a control has a field exactly when it is a Field control.
        EXPECT_EQ(control.kind == TControlKind::Field, control.field != TPanelField::None);
        // The lookup by id must return the address of this very element of FormControls(), not an
        // equal copy.
        EXPECT_EQ(FormControlOf(control.id), &control);
    }
    for (const TPanelFieldWords& words : PanelFieldWords) {
        SCOPED_TRACE(words.name);
        const TFormControl* control = FormControlOf(words.field);
        // ASSERT stops this iteration before a null control is dereferenced below.
        ASSERT_NE(control, nullptr);
        // Round trip: field to control, the control's id back to the field, and the field's id
        // back to the control's id.
        EXPECT_EQ(FieldOfControl(control->id), words.field);
        EXPECT_EQ(FieldControlId(words.field), control->id);
    }
    EXPECT_EQ(FormControlOf(TPanelField::None), nullptr);
    // An id absent from the table yields null.
    EXPECT_EQ(FormControlOf("Image1"), nullptr);
}

TEST(FormTest, EachGroupHasOneHeadingAndFields) {
    for (TFormGroup group : {TFormGroup::Triangle, TFormGroup::Scale, TFormGroup::Rotation}) {
        int headings = 0;
        for (const TFormControl& control : FormControls())
            if (control.group == group && control.heading) ++headings;
        EXPECT_EQ(headings, 1) << static_cast<int>(group);
        EXPECT_FALSE(GroupFields(group).empty());
    }
}

}  // namespace
}  // namespace kelvane
