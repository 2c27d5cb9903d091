// Benchmark program (not a test): how long an accessibility client needs to
// walk every row of a large channel user tree and read each row's value
// text through the bridge.
//
// The host window holds one KivoChannelUserTreeWidget (the HP tree family)
// of ROWS rows (default 10,000): folders of 99 users each, every tenth user
// a VIP. Like the mixer application, the program loads the bridge by file
// name at run time and calls initKivoAT() once Qt runs.
//
//   hptree_walk_bench [--rows N] [BRIDGE]
//       In process (any platform, offscreen is enough): walks the tree's
//       interface twice (child(i), then text(Value)) and times the host
//       model's own answers to the same questions, so that what the bridge
//       adds can be told from what the host costs; then walks a tree of 100
//       rows 100 times, where the host's row lookups cost next to nothing,
//       for the bridge's own cost per row. Prints "key value" lines.
//   hptree_walk_bench --serve [--rows N] [BRIDGE]
//       Shows the window and runs the event loop for an out-of-process
//       client (scripts/bench/bridge_walk_atspi.py); prints READY when the
//       loop runs.
//
// It prints figures and checks nothing beyond counting what it read.
#include "kivowidgets.h"
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QLibrary>
#include <QTextStream>
#include <QTimer>
#include <vexhptree.h>
#include <vexwindows.h>

namespace {

constexpr int kUsersPerFolder = 99;

void fill(KivoChannelUserTreeWidget *tree, int rows)
{
    QList<bool> vip;
    int user = 0;
    for (int row = 0; row < rows; ++row) {
        if (row % (kUsersPerFolder + 1) == 0) {
            tree->model()->addFolder(QStringLiteral("频道 %1").arg(row / (kUsersPerFolder + 1)));
            vip.append(false);
        } else {
            tree->model()->addItem(QStringLiteral("user%1").arg(user));
            vip.append(user % 10 == 0);
            ++user;
        }
    }
    tree->setUserVIPRoles(vip);
}

struct Walk {
    qint64 nanoseconds = 0;
    int rows = 0;
    int nonEmpty = 0;
};

// What a client does: every child of the tree's interface, and its value.
Walk walkBridge(QObject *tree)
{
    Walk walk;
    QElapsedTimer timer;
    timer.start();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tree);
    const int count = iface ? iface->childCount() : 0;
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (child && !child->text(QAccessible::Value).isEmpty())
            ++walk.nonEmpty;
    }
    walk.nanoseconds = timer.nsecsElapsed();
    walk.rows = count;
    return walk;
}

// The host's share of one walk: the model questions the bridge asks per
// row (row count, row at, folder flag, the row's text).
Walk walkModel(KivoChannelUserTreeWidget *tree)
{
    Walk walk;
    QElapsedTimer timer;
    timer.start();
    VexHPTreeModel *model = tree->model();
    const int count = model->rowCount();
    for (int row = 0; row < count; ++row) {
        if (row >= model->rowCount())
            break;
        VexHPTreeItem *item = model->itemAtRow(row);
        if (!item)
            continue;
        const QString text = (model->getRowFlg(row) & 1) ? model->folderText(item->uid()) : model->itemText(item->uid());
        if (!text.isEmpty())
            ++walk.nonEmpty;
    }
    walk.nanoseconds = timer.nsecsElapsed();
    walk.rows = count;
    return walk;
}

void print(QTextStream &out, const char *what, const Walk &walk)
{
    const double ms = walk.nanoseconds / 1e6;
    out << what << "_ms " << QString::number(ms, 'f', 2) << '\n'
        << what << "_us_per_row " << QString::number(walk.rows ? walk.nanoseconds / 1e3 / walk.rows : 0.0, 'f', 2) << '\n'
        << what << "_rows " << walk.rows << '\n'
        << what << "_values " << walk.nonEmpty << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KivoMixer"));
    QTextStream out(stdout);

    bool serve = false;
    int rows = 10000;
    QString bridgePath = QApplication::applicationDirPath() + QStringLiteral("/kivomixeracc");
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--serve"))
            serve = true;
        else if (args.at(i) == QLatin1String("--rows") && i + 1 < args.size())
            rows = args.at(++i).toInt();
        else
            bridgePath = args.at(i);
    }

    QLibrary bridge(bridgePath);
    using InitFunction = void (*)();
    auto init = reinterpret_cast<InitFunction>(bridge.resolve("initKivoAT"));
    if (!init) {
        QTextStream(stderr) << "cannot load the bridge: " << bridge.errorString() << '\n';
        return 2;
    }
    init();

    VexFrameWindow window;
    window.setObjectName(QStringLiteral("kivoMainWindow"));
    window.setWindowTitle(QStringLiteral("Kivo伴侣"));
    window.resize(400, 600);
    auto *tree = new KivoChannelUserTreeWidget;
    tree->addToScene(window.scene());
    tree->setObjectName(QStringLiteral("channelUsers"));
    tree->setGeometry(QRectF(10, 10, 300, 560));
    fill(tree, rows);
    window.show();

    if (serve) {
        QTimer::singleShot(0, [&out] {
            out << "READY" << '\n';
            out.flush();
        });
        return app.exec();
    }

    QApplication::processEvents();
    out << "rows " << rows << '\n';
    print(out, "bridge_first_walk", walkBridge(tree));
    print(out, "bridge_second_walk", walkBridge(tree));
    print(out, "host_model_walk", walkModel(tree));

    auto *small = new KivoChannelUserTreeWidget;
    small->addToScene(window.scene());
    small->setObjectName(QStringLiteral("smallTree"));
    small->setGeometry(QRectF(320, 10, 70, 560));
    fill(small, 100);
    print(out, "bridge_small_tree_first_walk", walkBridge(small));
    Walk repeated;
    for (int i = 0; i < 100; ++i) {
        const Walk w = walkBridge(small);
        repeated.nanoseconds += w.nanoseconds;
        repeated.rows += w.rows;
        repeated.nonEmpty += w.nonEmpty;
    }
    print(out, "bridge_small_tree_100_walks", repeated);
    out.flush();
    return 0;
}
