#pragma once
// Keys as a real keyboard sends them, each press and release an event of its own, and text pasted the ways a user
// pastes it. The keyboard is a Brazilian ABNT2 one: ":" comes with Shift (the Shift press reaches the widget before
// the ":" that carries its modifier, its release after), "/" as AltGr+Q (AltGr pressed and released around a "/"
// that carries the AltGr modifier).
//
// In the text typed, "\t" is Tab, and braces name a key or an action:
//   {Shift} {Ctrl} {AltGr}    the modifier pressed and released alone; {CtrlA} selects all
//   {Backtab} {Left} {Right} {Up} {Down} {PgUp} {PgDown} {Wheel}    moves and steps (the wheel one notch up)
//   {Delete} {Backspace} {Enter}
//   {Click:N} {Click:End}    a mouse click on the widget's line at its N-th character (the cursor then stands before
//   it) or past the end of its text, as a mouse user clicks into a field wherever the pointer is
//   {DClick:N}    a double click there (press, release, double click, release), as a user selects what lies there
//   {CtrlV:text} {ShiftIns:text} {Menu:text} {Drop:text}    `text` pasted with Ctrl+V, Shift+Insert, the context
//   menu's paste, or dropped on the widget
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QString>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace vireo::test {

// The context menu's paste, triggered in the menu the widget opens at its own position.
inline void ColarPeloMenu(QWidget* w)
{
    bool colou = false;
    QTimer::singleShot(0, [&colou] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;

        for (QAction* a : menu->actions())
            if (a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste") && a->isEnabled()) {
                a->trigger();
                colou = true;
            }
        menu->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &menu);
    QApplication::setActiveWindow(w->window());  // the closed menu leaves no window active offscreen
    EXPECT_TRUE(colou) << "the context menu offered no paste";
}

inline void Colar(QWidget* w, const QString& como, const QString& texto)
{
    if (como == QLatin1String("Drop")) {
        // What the window system hands the widget under the mouse: the line inside the picker, when it has one.
        QWidget* sob = w->findChild<QLineEdit*>();
        if (!sob)
            sob = w;
        QMimeData dados;
        dados.setText(texto);
        QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sob, &entra);
        EXPECT_TRUE(entra.isAccepted()) << "the drop was refused";
        QDropEvent solta(QPointF(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sob, &solta);
        return;
    }
    QGuiApplication::clipboard()->setText(texto);
    if (como == QLatin1String("CtrlV"))
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);  // the Ctrl press and release are events of their own
    else if (como == QLatin1String("ShiftIns"))
        QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    else if (como == QLatin1String("Menu"))
        ColarPeloMenu(w);
    else
        ADD_FAILURE() << "no way to paste called " << como.toStdString();
}

// A left click, or with `duplo` a double click, on the line of `w` (the widget itself or the line inside it) where the
// cursor lands at `posicao` of its text; past the end of the text when `posicao` is negative.
inline void Clicar(QWidget* w, int posicao, bool duplo = false)
{
    auto* linha = qobject_cast<QLineEdit*>(w);
    if (!linha)
        linha = w->findChild<QLineEdit*>();
    ASSERT_NE(linha, nullptr) << "no line to click on";
    const int y = linha->height() / 2;
    QPoint ponto(linha->width() - 2, y);
    if (posicao >= 0) {
        // The middle of the stretch of pixels whose click puts the cursor there.
        int de = -1, ate = -1;
        for (int x = 0; x < linha->width(); ++x)
            if (linha->cursorPositionAt(QPoint(x, y)) == posicao) {
                if (de < 0)
                    de = x;
                ate = x;
            }
        ASSERT_GE(de, 0) << "no point of the line puts the cursor at " << posicao;
        ponto.setX((de + ate) / 2);
    } else {
        ASSERT_EQ(linha->cursorPositionAt(ponto), linha->text().size()) << "the line ends past its text";
    }
    QTest::mouseClick(linha, Qt::LeftButton, Qt::NoModifier, ponto);
    if (duplo) {
        QTest::mouseDClick(linha, Qt::LeftButton, Qt::NoModifier, ponto);
        QTest::mouseRelease(linha, Qt::LeftButton, Qt::NoModifier, ponto);
    }
}

// A key press or release that types nothing (the test library knows no text for AltGr).
inline void SoTecla(QTest::KeyAction acao, QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers modificadores = {})
{
    QTest::sendKeyEvent(acao, w, tecla, QString(), modificadores);
}

inline void Tecla(QWidget* w, const QString& nome)
{
    if (nome == QLatin1String("Shift")) {
        SoTecla(QTest::Press, w, Qt::Key_Shift);
        SoTecla(QTest::Release, w, Qt::Key_Shift, Qt::ShiftModifier);
    } else if (nome == QLatin1String("Ctrl")) {
        SoTecla(QTest::Press, w, Qt::Key_Control);
        SoTecla(QTest::Release, w, Qt::Key_Control, Qt::ControlModifier);
    } else if (nome == QLatin1String("AltGr")) {
        SoTecla(QTest::Press, w, Qt::Key_AltGr);
        SoTecla(QTest::Release, w, Qt::Key_AltGr, Qt::GroupSwitchModifier);
    } else if (nome == QLatin1String("CtrlA")) {
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    } else if (nome == QLatin1String("Backtab")) {
        QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (nome == QLatin1String("Left")) {
        QTest::keyClick(w, Qt::Key_Left);
    } else if (nome == QLatin1String("Right")) {
        QTest::keyClick(w, Qt::Key_Right);
    } else if (nome == QLatin1String("Delete")) {
        QTest::keyClick(w, Qt::Key_Delete);
    } else if (nome == QLatin1String("Backspace")) {
        QTest::keyClick(w, Qt::Key_Backspace);
    } else if (nome == QLatin1String("Enter")) {
        QTest::keyClick(w, Qt::Key_Return);
    } else if (nome == QLatin1String("Up")) {
        QTest::keyClick(w, Qt::Key_Up);
    } else if (nome == QLatin1String("Down")) {
        QTest::keyClick(w, Qt::Key_Down);
    } else if (nome == QLatin1String("PgUp")) {
        QTest::keyClick(w, Qt::Key_PageUp);
    } else if (nome == QLatin1String("PgDown")) {
        QTest::keyClick(w, Qt::Key_PageDown);
    } else if (nome == QLatin1String("Wheel")) {
        const QPointF ponto(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent roda(ponto, w->mapToGlobal(ponto), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &roda);
    } else {
        ADD_FAILURE() << "no key called " << nome.toStdString();
    }
}

// Types `texto` into `w` on the ABNT2 keyboard.
inline void DigitarAbnt2(QWidget* w, const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'{') {
            const qsizetype fim = texto.indexOf(u'}', i);
            const QString nome = texto.mid(i + 1, fim - i - 1);
            const qsizetype doisPontos = nome.indexOf(u':');
            if (nome.startsWith(QLatin1String("Click:")))
                Clicar(w, nome.mid(6) == QLatin1String("End") ? -1 : nome.mid(6).toInt());
            else if (nome.startsWith(QLatin1String("DClick:")))
                Clicar(w, nome.mid(7).toInt(), true);
            else if (doisPontos > 0)
                Colar(w, nome.left(doisPontos), nome.mid(doisPontos + 1));
            else
                Tecla(w, nome);
            i = fim;
        } else if (c == u'\t') {
            QTest::keyClick(w, Qt::Key_Tab);
        } else if (c == u':') {
            // keyClick sends the Shift press of its own first, then ":" with Shift, then both releases.
            QTest::keyClick(w, Qt::Key_Colon, Qt::ShiftModifier);
        } else if (c == u'/') {
            SoTecla(QTest::Press, w, Qt::Key_AltGr);
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Slash, QStringLiteral("/"), Qt::GroupSwitchModifier);
            SoTecla(QTest::Release, w, Qt::Key_AltGr, Qt::GroupSwitchModifier);
        } else {
            QTest::keyClick(w, c.toLatin1());
        }
    }
}

}  // namespace vireo::test
