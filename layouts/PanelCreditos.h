#pragma once
// What the credits and the exit windows share: the credits text, the contact link and the
// two link sections with their banners. Both forms hold one panel at the client area's
// top-left corner, so its controls stand at the windows' own coordinates.
#include <QWidget>
#include <memory>

namespace Ui { class PanelCreditos; }

class PanelCreditos : public QWidget {
    Q_OBJECT
public:
    explicit PanelCreditos(QWidget* parent = nullptr);
    ~PanelCreditos() override;

    // The captions that the windows' load handlers fill.
    void ComponerTextos();

private:
    std::unique_ptr<Ui::PanelCreditos> ui;
};
