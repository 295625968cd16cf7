#pragma once

#include <cstdint>
#include <functional>

#include "FormsLayer.h"
#include "Module1.h"

namespace pivra {

// Form1's three event handlers. They change the window only through the forms layer and
// share the measurement state.
class Handlers {
  public:
    Handlers(FormsLayer& layer, Module1& state) : form_(layer), state_(state) {}

    // Pointer tracking, in resume-next mode: always returns normally.
    void MouseMove(int16_t Button, int16_t Shift, float& X, float& Y);
    // Click marking and the credit message have no error trap: a failure leaves as a
    // RuntimeError.
    void Click();
    void DblClick();

    // Lets a test make a chosen step of MouseMove fail as if its operation had raised an
    // error, for the steps that call nothing a test can fail from outside.
    void SetStepFault(std::function<bool(int step)> fault) { stepFault_ = std::move(fault); }

  private:
    template <class Statement>
    bool Step(int step, Statement&& statement);

    Form form_;
    Module1& state_;
    std::function<bool(int)> stepFault_;
};

}  // namespace pivra
