#pragma once

#include <QDialog>

// The info box (being written).
class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* parent = nullptr);
};
