/*
 * Redraws the figure on a click: erase, the red base ray, then, inside the measuring zone, a ray
 * to the pointer marked by a square or an arc.
 */
#include "Geometry.h"
#include "Handlers.h"
#include "ReadingRule.h"

namespace pivra {

void Handlers::Click() {
    const float vx = VertexX, vy = VertexY;
    form_.Cls();
    form_.Line(vx, vy, BaseEndX, vy, RGB(255, 0, 0));
    if (InMeasuringZone(state_.PointerY, state_.Radius)) {
        form_.Line(vx, vy, state_.PointerX.ToSingle(), state_.PointerY.ToSingle(), RGB(255, 0, 0));
        // A reading of exactly 90 gets a square instead.
        if (state_.Reading == 90) {
            form_.LineBox(vx, vy, SquareCornerX, SquareCornerY, RGB(255, 0, 0));
        } else {
            form_.Circle(vx, vy, ArcRadius, RGB(255, 0, 0), 0.0f, ArcEndAngle(state_.Reading));
        }
    }
    form_.Label3().Caption(Value::Integer(state_.Reading).ToText());
}

}  // namespace pivra
