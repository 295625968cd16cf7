#pragma once

#include <QLabel>

namespace pivra {

// One of Form1's labels. A shown label takes the pointer events over it and handles none,
// so none of them reaches the window's handlers.
class FormLabel : public QLabel {
    Q_OBJECT

  public:
    FormLabel(const QString& text, QWidget* parent);
};

}  // namespace pivra
