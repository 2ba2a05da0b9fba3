#pragma once

#include "ringmesh.h"

#include <QMainWindow>
#include <QTimer>

class CIGLWidget;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QVBoxLayout;

class MainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit MainForm(QWidget* parent = nullptr, const char* name = nullptr,
                      Qt::WindowFlags fl = Qt::Window);
    ~MainForm() override;

    CIGLWidget* GLView;
    QLabel* textLabel1;
    QSpinBox* SideNumSpinBox;
    QLabel* textLabel2;
    QSpinBox* TwistSpinBox;

    RingMesh* ringMesh();

public slots:
    virtual void fileNew();
    virtual void fileOpen();
    virtual void fileSave();
    virtual void fileSaveAs();
    virtual void filePrint();
    virtual void fileExit();
    virtual void helpIndex();
    virtual void helpContents();
    virtual void helpAbout();

protected:
    QVBoxLayout* MainFormLayout;
    QHBoxLayout* layout1;
    RingMesh mesh;
    QTimer timer;

protected slots:
    virtual void languageChange();
    virtual void rebuildRing();

private:
    void init();
    void rebuildOnChange(QSpinBox* box);
};
