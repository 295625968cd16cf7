/*
 * Helpers for soak tests that measure the process's memory and compare the live window with the
 * rules model. ResidentBytes reads the resident page count from /proc/self/statm and converts it
 * to bytes. SameBits and SameNumber make the exact comparisons that Disagreement uses.
 * Disagreement gathers every mismatch into one string.
 */
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Form1.h"
#include "FormLabel.h"
#include "RulesModel.h"
#include "Watching.h"

// What the soak tests watch the real window with, besides the boxes it opens: the memory it
// takes and where it parts from the rules.
namespace pivra::testing {

// The process's resident memory now, from /proc/self/statm.
inline long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second statm field is resident pages; if the file can't be opened or both fields
        // don't parse, resident stays 0, so the result is 0.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    // For example, 3000 resident pages at 4096 bytes each give 12,288,000 bytes.
    return resident * sysconf(_SC_PAGESIZE);
}

// Compares bit patterns, so 0.0f and -0.0f differ, and a NaN matches only a NaN with identical
// bits.
inline bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Here any two NaNs match, and 0.0 equals -0.0.
inline bool SameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Where the window and the rules part, in words; empty when they agree.
inline std::string Disagreement(const Form1& form, const RulesModel& rules) {
    std::string out;
    // The first difference goes in bare and later ones follow "; ", giving "A; B".
    auto differ = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
    const Module1& state = form.state();
    if (state.Reading != rules.reading)
        differ("Reading " + std::to_string(state.Reading) + ", rules " +
               std::to_string(rules.reading));
    // Checked apart from the rules, so an out-of-range reading is reported even when window and
    // rules agree on it.
    if (state.Reading < 0 || state.Reading > 180)
        differ("Reading " + std::to_string(state.Reading) + " outside 0..180");
    // The pointer, offsets and radius are compared only once the rules record a movement.
    if (rules.moved) {
        if (!SameBits(state.PointerX.ToSingle(), rules.pointerX) ||
            !SameBits(state.PointerY.ToSingle(), rules.pointerY))
            differ("stored pointer differs");
        if (!SameNumber(state.OffsetX.Number(), rules.offsetX) ||
            !SameNumber(state.OffsetY.Number(), rules.offsetY))
            differ("stored offsets differ");
        if (!SameNumber(state.Radius.Number(), rules.radius)) differ("Radius differs");
    }
    const FormLabel* labels[] = {form.Label1(), form.Label2(), form.Label3()};
    for (int i = 0; i < 3; ++i) {
        // A label's hidden state must be the opposite of rules.shown, so equal values are the
        // mismatch.
        if (labels[i]->isHidden() == rules.shown)
            differ("Label" + std::to_string(i + 1) + (rules.shown ? " hidden" : " shown"));
    }
    // Label4 must stay visible whatever the rules say.
    if (form.Label4()->isHidden()) differ("Label4 hidden");
    if (form.Label1()->text().toStdString() != rules.label1)
        differ("Label1 reads " + form.Label1()->text().toStdString() + ", rules " + rules.label1);
    if (form.Label3()->text().toStdString() != rules.label3)
        differ("Label3 reads " + form.Label3()->text().toStdString() + ", rules " + rules.label3);
    return out;
}

}  // namespace pivra::testing
