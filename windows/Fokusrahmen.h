// The keyboard's focus in the extras mode: a frame around a die and around a
// row of the score pad, drawn over the main window. A transparent layer that
// lets every mouse event through to the controls below it.
#pragma once

#include <QRect>
#include <QWidget>

class TFokusrahmen : public QWidget {
    Q_OBJECT
public:
    // Covers the whole window and keeps covering it when it is resized.
    explicit TFokusrahmen(QWidget* fenster);
    // The frames in the window's coordinates; an empty rectangle: none.
    void Setzen(const QRect& wuerfel, const QRect& zeile);
    QRect Wuerfel() const { return wuerfel_; }
    QRect Zeile() const { return zeile_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QRect wuerfel_, zeile_;
};
