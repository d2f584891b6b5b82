#pragma once

#include <QDialog>

// The high score list window (being written).
class THiScoreListe : public QDialog {
    Q_OBJECT
public:
    explicit THiScoreListe(QWidget* parent = nullptr);
};
