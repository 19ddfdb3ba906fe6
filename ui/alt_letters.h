#pragma once
// Alt with a letter that is no access key types nothing, as on Windows: Qt would put the
// letter into the box with the focus, changing a map or folder name unseen.

#include <QObject>

namespace vel::ui {

class AltLettersTypeNothing : public QObject {
  public:
    // Watches every window of the program while it lives.
    AltLettersTypeNothing();
    ~AltLettersTypeNothing() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vel::ui
