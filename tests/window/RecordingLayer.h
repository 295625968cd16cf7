/*
 * Records every forms-layer call as a string of its name and arguments, with floats at nine
 * significant digits. A call returns -1 when the fail predicate matches its logged text and 0
 * otherwise. Caption and visibility changes reach the labels only on a non-negative status, so a
 * failed call leaves the previous state, and MsgBox returns 1 on success. Tests compare the log
 * with expected strings and read the labels by their 1-based numbers.
 */
#pragma once

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FormsLayer.h"

namespace pivra::testing {

// A forms layer that logs every call with its arguments, keeps the labels' texts and shown
// states as a window would, and fails whichever calls a test chooses.
class RecordingLayer : public FormsLayer {
  public:
    struct Label {
        std::string caption;
        bool visible = true;
    };

    std::vector<std::string> calls;
    // Captions and shown states start as a window's labels would, with every label visible.
    std::array<Label, 4> labels{{{"Label1"}, {"Label2"}, {"Label3"}, {"Label4"}}};
    // Given a call as logged, whether it fails (with a negative status).
    std::function<bool(const std::string& call)> fail;
    int messageBoxes = 0;

    int Cls() override { return Log("Cls()"); }
    int Line(int flags, float x1, float y1, float x2, float y2, int32_t colour) override {
        return Log(Text("Line", flags, x1, y1, x2, y2, colour));
    }
    int Circle(int flags, float x, float y, float radius, int32_t colour, float start, float end,
               float aspect) override {
        return Log(Text("Circle", flags, x, y, radius, colour, start, end, aspect));
    }
    int SetCaption(LabelId id, std::string_view text) override {
        const int status =
            Log(Text("Caption", static_cast<int>(id), "\"" + std::string(text) + "\""));
        // Only a successful call changes the label, which the fault cases rely on.
        if (status >= 0) LabelOf(id).caption = text;
        return status;
    }
    int SetVisible(LabelId id, int16_t visible) override {
        const int status = Log(Text("Visible", static_cast<int>(id), visible));
        // Any value other than False counts as shown, and the handlers log -1 for shown.
        if (status >= 0) LabelOf(id).visible = visible != False;
        return status;
    }
    int MsgBox(const Value& prompt, int buttons, const Value& title, const Value& helpFile,
               const Value& context) override {
        auto describe = [](const Value& v) {
            // Error-tagged values are logged as missing.
            return v.tag() == Value::Tag::Error ? std::string("missing") : "\"" + v.ToText() + "\"";
        };
        const int status = Log(Text("MsgBox", describe(prompt), buttons, describe(title),
                                    describe(helpFile), describe(context)));
        if (status >= 0) ++messageBoxes;
        return status < 0 ? status : 1;
    }

    bool Shown(int n) const { return labels[n - 1].visible; }
    const std::string& Caption(int n) const { return labels[n - 1].caption; }

  private:
    // LabelId values 1 to 4 index the array from zero.
    Label& LabelOf(LabelId id) { return labels[static_cast<int>(id) - 1]; }

    int Log(const std::string& call) {
        calls.push_back(call);
        // The call is logged before the predicate runs, so a failing call is still the last entry.
        return fail && fail(call) ? -1 : 0;
    }

    template <class... Args>
    static std::string Text(const char* name, const Args&... args) {
        std::ostringstream out;
        out.precision(9);
        out << name << "(";
        const char* separator = "";
        ((out << separator << args, separator = ", "), ...);
        out << ")";
        return out.str();
    }
};

}  // namespace pivra::testing
