/*
 * CoupleY2 works out y2 from the texts of x1, x2 and y1 and the surface's width and height. It
 * reads the three fields in that order, and before each read it records which field is being read.
 * It then computes y2 and writes it as text. A KelvaneError thrown while reading or computing is
 * caught and returned in the result, with its kind, its message and the field that was current
 * when it was thrown.
 */
#include "picture/Coupling.h"

#include "numerics/DecimalText.h"
#include "numerics/FieldValue.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"

namespace kelvane {

TCouplingResult CoupleY2(const std::string& x1Text, const std::string& x2Text, const std::string& y1Text,
                         std::int32_t width, std::int32_t height) {
    TCouplingResult result;
    // Each field noted before it is read: a message names the field it came from.
    const std::string* text = nullptr;
    // The field and its text are recorded before FieldValue can throw, so the catch reports the
    // field whose text failed.
    const auto read = [&](TPanelField field, const std::string& fieldText) {
        result.field = field;
        text = &fieldText;
        return ToFloat48(FieldValue(fieldText));
    };
    try {
        const Float48 x1 = read(TPanelField::X1, x1Text);
        const Float48 x2 = read(TPanelField::X2, x2Text);
        const Float48 y1 = read(TPanelField::Y1, y1Text);
        // After all three reads, a failure can only come from the division or from converting the
        // result to a 6-byte real, so it names no field.
        result.field = TPanelField::None;
        const Extended w = width, h = height;
        // For example, x1 = 0, x2 = 10, y1 = 2 on a 400 by 300 surface gives 10 * 300 / 400 + 2 =
        // 9.5, written with two decimals.
        const Float48 y2 = ToFloat48(Divide((x2.Value() - x1.Value()) * h, w) + y1.Value());
        result.y2Text = TwoDecimalText(y2);
        result.done = true;
    } catch (const KelvaneError& error) {
        result.errorKind = error.errorKind();
        result.message = error.message();
        // The field's text is copied only when a field was being read; `text` points at the
        // caller's string, which is still alive here.
        if (result.field != TPanelField::None) result.fieldText = *text;
    }
    return result;
}

}  // namespace kelvane
