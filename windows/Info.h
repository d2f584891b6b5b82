#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QShowEvent;

// A picture from the resources, read the first time it is needed: the info
// box is made at start-up but shown only later, and the picture for screens
// that scale is only ever read on such a screen. Null when the resource is
// missing.
class TBilddatei {
public:
    explicit TBilddatei(QString pfad, qreal pixelverhaeltnis = 1.0)
        : pfad_(std::move(pfad)), pixelverhaeltnis_(pixelverhaeltnis) {}
    const QPixmap& Pixmap() const;
    bool isNull() const { return Pixmap().isNull(); }
    QSize size() const { return Pixmap().size(); }
    qreal devicePixelRatio() const { return Pixmap().devicePixelRatio(); }

private:
    QString pfad_;
    qreal pixelverhaeltnis_;
    mutable std::optional<QPixmap> bild_;
};

// A picture drawn unscaled from its top left corner and cut at the widget's
// edges. A click with the left button (press and release on it) is reported.
class TInfoBild : public QWidget {
    Q_OBJECT
public:
    explicit TInfoBild(QWidget* parent = nullptr);

    TBilddatei Bild{QStringLiteral(":/info.png")}; // the picture at its own size
    // the same at twice the pixels, for screens that scale; may be null
    TBilddatei BildHoch{QStringLiteral(":/info@2x.png"), 2.0};

signals:
    void Geklickt();

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    bool gedrueckt_ = false;
};

// A label that lets the picture show around its letters and takes the mouse
// clicks on it for itself, so that they reach nothing below.
class TInfoText : public QLabel {
    Q_OBJECT
public:
    TInfoText(const QString& text, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
};

// The info box: a picture with the game's title and version, shown once after
// start and from the menu. A click on the picture closes it.
class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* parent = nullptr);

    // A click on the picture: the box closes with the result cancel.
    void FormClick();

    TInfoBild* Image1;
    TInfoText* Label1;
    TInfoText* Label2;
    TInfoText* Label3;
    TInfoText* Label4;

protected:
    void showEvent(QShowEvent* ereignis) override;
};
