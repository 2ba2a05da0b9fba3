#include "mainform.h"

#include "ciglwidget.h"
#include "ringbuild.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

MainForm::MainForm(QWidget* parent, const char* name, Qt::WindowFlags fl) : QMainWindow(parent, fl)
{
    statusBar();
    setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("MainForm"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("qt_central_widget"));
    setCentralWidget(central);

    MainFormLayout = new QVBoxLayout(central);
    MainFormLayout->setObjectName(QStringLiteral("MainFormLayout"));
    MainFormLayout->setContentsMargins(11, 11, 11, 11);
    MainFormLayout->setSpacing(6);

    GLView = new CIGLWidget(central, "GLView");
    MainFormLayout->addWidget(GLView, 0);

    layout1 = new QHBoxLayout();
    layout1->setObjectName(QStringLiteral("layout1"));
    layout1->setContentsMargins(0, 0, 0, 0);
    layout1->setSpacing(6);

    textLabel1 = new QLabel(central);
    textLabel1->setObjectName(QStringLiteral("textLabel1"));
    layout1->addWidget(textLabel1);

    SideNumSpinBox = new QSpinBox(central);
    SideNumSpinBox->setObjectName(QStringLiteral("SideNumSpinBox"));
    SideNumSpinBox->setMinimum(3);
    layout1->addWidget(SideNumSpinBox);

    layout1->addItem(new QSpacerItem(51, 21, QSizePolicy::Expanding, QSizePolicy::Minimum));

    textLabel2 = new QLabel(central);
    textLabel2->setObjectName(QStringLiteral("textLabel2"));
    layout1->addWidget(textLabel2);

    TwistSpinBox = new QSpinBox(central);
    TwistSpinBox->setObjectName(QStringLiteral("TwistSpinBox"));
    TwistSpinBox->setValue(1);
    layout1->addWidget(TwistSpinBox);

    MainFormLayout->addLayout(layout1, 0);

    createActions();
    createMenus();
    languageChange();
    resize(QSize(600, 498).expandedTo(minimumSizeHint()));

    connectActions();
    setAcceptDrops(true);
    rebuildOnChange(SideNumSpinBox);
    rebuildOnChange(TwistSpinBox);

    init();
}

// Every member is owned by value or through the parent-child tree.
MainForm::~MainForm() = default;

void MainForm::init()
{
    GLView->ring = &mesh;
    rebuildRing();
    timer.start(0);
    connect(&timer, &QTimer::timeout, GLView, qOverload<>(&QWidget::update));
}

// Qt's spin box emits valueChanged again, with the same value, when editing
// is finished with Return; only a real change rebuilds the ring.
void MainForm::rebuildOnChange(QSpinBox* box)
{
    connect(box, &QSpinBox::valueChanged, this, [this, shown = box->value()](int value) mutable {
        if (value == shown)
            return;
        shown = value;
        rebuildRing();
    });
}

RingMesh* MainForm::ringMesh()
{
    return &mesh;
}

void MainForm::rebuildRing()
{
    buildRing(mesh, SideNumSpinBox->value(), TwistSpinBox->value());
    GLView->update();
}
