// A Qt window with known text, for the capture library's tests: a QTextEdit ("view") and a
// QLineEdit ("line"). Prints the screen centre of every character once they are on screen, in
// the format text_window.h reads. Run it with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1: Qt exposes
// its text only with accessibility on.
//   qt_text_window VIEW_TEXT LINE_TEXT

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

#include <cstdio>

namespace {

void printView(QTextEdit* view) {
    QTextDocument* document = view->document();
    const int count = document->characterCount() - 1; // the last one is the document's end
    for (int offset = 0; offset < count; ++offset) {
        const QTextBlock block = document->findBlock(offset);
        const QTextLayout* layout = block.layout();
        const int inBlock = offset - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid())
            continue;
        const qreal x = (line.cursorToX(inBlock) + line.cursorToX(inBlock + 1)) / 2;
        const qreal y = line.y() + line.height() / 2;
        const QPointF inDocument = layout->position() + QPointF(x, y);
        const QPoint scrolled(view->horizontalScrollBar()->value(),
                              view->verticalScrollBar()->value());
        const QPoint global = view->viewport()->mapToGlobal(inDocument.toPoint() - scrolled);
        std::printf("view %d %d %d\n", offset, global.x(), global.y());
    }
}

// The caret's place is the only per-character geometry a line edit gives, and only to itself.
class LineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    int caretX(int position) {
        setCursorPosition(position);
        return cursorRect().center().x();
    }
};

void printLine(LineEdit* line) {
    const int characters = static_cast<int>(line->text().size());
    for (int offset = 0; offset < characters; ++offset) {
        const int x = (line->caretX(offset) + line->caretX(offset + 1)) / 2;
        const QPoint global = line->mapToGlobal(QPoint(x, line->height() / 2));
        std::printf("line %d %d %d\n", offset, global.x(), global.y());
    }
    line->setCursorPosition(0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    QWidget window;
    auto* view = new QTextEdit;
    view->setPlainText(QString::fromUtf8(argv[1]));
    auto* line = new LineEdit(QString::fromUtf8(argv[2]));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    layout->addWidget(line);
    layout->addStretch();
    window.move(40, 40);
    window.resize(600, 400);
    window.show();
    QTimer::singleShot(300, [&] {
        printView(view);
        printLine(line);
        const QPoint blank = window.mapToGlobal(QPoint(window.width() - 10, window.height() - 10));
        std::printf("blank %d %d\nready %d\n", blank.x(), blank.y(), static_cast<int>(getpid()));
        std::fflush(stdout);
    });
    return application.exec();
}
