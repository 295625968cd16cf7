#include "FormLabel.h"

namespace pivra {

FormLabel::FormLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);  // at spaces; what falls below the label's height is cut off
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace pivra
