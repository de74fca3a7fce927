// The page's control panel made from the form table (lesson/Form.h) at build time:
//
//   kelvane_form_page DIR
//
// writes into DIR the panel's controls as an HTML fragment (form-controls.html, for the place
// marked in index.html), their places and fonts as CSS (form-controls.css, for the place marked
// in kelvane.css), and the form as JSON for the page's tests (form.json). The controls stand in
// the form's Tab order, which the browser follows as the document's order.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/Form.h"

namespace kelvane {
namespace {

// Text as HTML's content and attribute values take it.
std::string Html(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Text as a JSON string, UTF-8 kept as it is.
std::string Json(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A family as CSS names it, with the metric-compatible faces that stand in for it where it
// is missing, then the generic family.
std::string CssFamily(std::string_view family) {
    std::string out = "\"" + std::string(family) + "\"";
    if (family == "Liberation Sans") out += ", Arial, Helvetica";
    return out + ", sans-serif";
}

// The controls in Tab order (the document's order); the labels keep their declared places.
std::vector<const TFormControl*> InTabOrder() {
    std::vector<const TFormControl*> controls;
    for (const TFormControl& control : FormControls()) controls.push_back(&control);
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TFormControl* a, const TFormControl* b) { return a->tabOrder < b->tabOrder; });
    return controls;
}

// One control's element. The Start button waits, disabled, until the page has its core.
// A heading is a heading for a screen reader; the row labels beside the fields are hidden
// from it, because the fields carry their own names ("A x", not "A=").
std::string ControlHtml(const TFormControl& c) {
    const std::string id = Html(c.id), text = Html(c.text);
    const bool disabled = !c.enabled || c.action == TControlAction::Start;
    switch (c.kind) {
        case TControlKind::Button:
            return "<button type=\"button\" id=\"" + id + "\"" + (disabled ? " disabled" : "") + ">" + text +
                   "</button>";
        case TControlKind::Field:
            return "<input type=\"text\" id=\"" + id + "\" value=\"" + text + "\"" + (disabled ? " disabled" : "") +
                   " autocomplete=\"off\" spellcheck=\"false\">";
        case TControlKind::StaticText:
            if (c.heading) return "<h3 id=\"" + id + "\" class=\"static-text\">" + text + "</h3>";
            return "<span id=\"" + id + "\" class=\"static-text\" aria-hidden=\"true\">" + text + "</span>";
    }
    return {};
}

std::string PanelHtml() {
    std::string out;
    for (const TFormControl* control : InTabOrder()) out += ControlHtml(*control) + "\n";
    return out;
}

// The panel's client area and window font, and each control's place. A label is as wide
// as its text and its line as high as the label; its font is always its own. Two ids in
// each selector, so that a control's own font wins over the page's rules for its kind.
std::string PanelCss() {
    std::ostringstream out;
    out << "#PanelForm {\n"
        << "  width: " << FormClientWidth << "px;\n"
        << "  height: " << FormClientHeight << "px;\n"
        << "  font-family: " << CssFamily(WindowFont.family) << ";\n"
        << "  font-size: " << WindowFont.pixelSize << "px;\n"
        << "  font-weight: " << (WindowFont.bold ? "bold" : "normal") << ";\n"
        << "}\n";
    for (const TFormControl* control : InTabOrder()) {
        const TFormControl& c = *control;
        const TControlRect& r = c.rect;
        out << "#PanelForm #" << c.id << " { left: " << r.left << "px; top: " << r.top << "px; ";
        if (c.kind != TControlKind::StaticText) out << "width: " << r.width << "px; ";
        out << "height: " << r.height << "px;";
        const TControlFont& f = c.font;
        const bool ownFont = c.kind == TControlKind::StaticText || std::string_view(f.family) != WindowFont.family ||
                             f.pixelSize != WindowFont.pixelSize || f.bold != WindowFont.bold;
        if (ownFont) {
            if (std::string_view(f.family) != WindowFont.family) out << " font-family: " << CssFamily(f.family) << ";";
            out << " font-size: " << f.pixelSize << "px; font-weight: " << (f.bold ? "bold" : "normal") << ";";
        }
        if (c.kind == TControlKind::StaticText) out << " line-height: " << r.height << "px;";
        out << " }\n";
    }
    return out.str();
}

const char* KindName(TControlKind kind) {
    switch (kind) {
        case TControlKind::Button: return "button";
        case TControlKind::Field: return "field";
        case TControlKind::StaticText: return "static text";
    }
    return "";
}

// The form for the page's tests: every control, the fields in the order the Start reads
// them, their initial texts, what the Tab key visits and the fields whose leaving couples y2.
std::string FormJson() {
    std::ostringstream out;
    const auto list = [&](const char* name, const std::vector<std::string>& items, bool last = false) {
        out << "  " << Json(name) << ": [";
        for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << items[i];
        out << "]" << (last ? "\n" : ",\n");
    };
    out << "{\n  \"controls\": [\n";
    const std::span<const TFormControl> controls = FormControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const TFormControl& c = controls[i];
        out << "    {\"id\": " << Json(c.id) << ", \"kind\": " << Json(KindName(c.kind))
            << ", \"text\": " << Json(c.text) << ", \"left\": " << c.rect.left << ", \"top\": " << c.rect.top
            << ", \"width\": " << c.rect.width << ", \"height\": " << c.rect.height << ", \"tabOrder\": " << c.tabOrder
            << ", \"enabled\": " << (c.enabled ? "true" : "false")
            << ", \"couplesY2\": " << (c.couplesY2 ? "true" : "false") << "}" << (i + 1 < controls.size() ? "," : "")
            << "\n";
    }
    out << "  ],\n";
    std::vector<std::string> fields, initialTexts, tabOrder, coupling;
    for (const TPanelFieldWords& words : PanelFieldWords) {
        const TFormControl* control = FormControlOf(words.field);
        fields.push_back(Json(control->id));
        initialTexts.push_back(Json(control->text));
        if (control->couplesY2) coupling.push_back(Json(control->id));
    }
    for (const TFormControl* control : TabChain()) tabOrder.push_back(Json(control->id));
    list("fields", fields);
    list("initialTexts", initialTexts);
    list("tabOrder", tabOrder);
    list("couplesY2", coupling, true);
    out << "}\n";
    return out.str();
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) std::cerr << "kelvane_form_page: cannot write " << path << "\n";
    return static_cast<bool>(file);
}

}  // namespace
}  // namespace kelvane

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kelvane_form_page DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    using namespace kelvane;
    const bool written = Write(dir + "/form-controls.html", PanelHtml()) &&
                         Write(dir + "/form-controls.css", PanelCss()) && Write(dir + "/form.json", FormJson());
    return written ? 0 : 1;
}
