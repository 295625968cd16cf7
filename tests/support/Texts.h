#pragma once

// Texts the window is designed to show, written out once: the tests hold the program's own
// copies to them, and the floors show the same.
namespace pivra::testing {

inline constexpr const char* CreditText =
    "This program is programmed by Zelbrin quastor (555010203040)";
inline constexpr const char* Label4Text = "برمجة زلبرين كواستور - مدارس الفلبور الأهلية بدرنيك";

}  // namespace pivra::testing
