#pragma once

#include <QDialog>

// The help window (being written).
class TKnobixHilfe : public QDialog {
    Q_OBJECT
public:
    explicit TKnobixHilfe(QWidget* parent = nullptr);
};
