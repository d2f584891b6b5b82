#pragma once

#include <QDialog>

// The statistics window (being written).
class TStatistik : public QDialog {
    Q_OBJECT
public:
    explicit TStatistik(QWidget* parent = nullptr);
};
