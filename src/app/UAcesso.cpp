/*
 * Implements a login dialog shown over the main SPED form, whose connections and settings it uses.
 * The constructor builds the widgets and the user query, records itself in FrmAcesso, and calls
 * FormCreate. FormCreate opens the ERP connection, shows the company name and, in the test
 * environment, fills user and password from a text file. Clicking Entrar or pressing Enter in the
 * password field runs ValidarAcesso: it accepts the dialog only when the parameterised query
 * returns a row. An event filter on the two edits handles focus marking and Enter navigation.
 */
#include "app/UAcesso.h"

#include "app/uFrmSPED.h"
#include "platform/core/Win1252.h"
#include "platform/data/Dataset.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

const char* const kArquivoUsuarioPadrao = "Usuário padrão.txt";
// Set by the constructor and cleared by the destructor only if it still points at that dialog.
TFrmAcesso* FrmAcesso = nullptr;

namespace {
const char* const kSenhaInvalida = "Senha ou usuário inválido.";
const char* const kEditFocado = "background-color: #FFFF00;";
}  // namespace

TFrmAcesso::TFrmAcesso(TFrmSPED* owner) : QDialog(owner), FOwner(owner)
{
    setWindowTitle(QStringLiteral("Acesso ao Sistema"));
    // The hints give a title, a system menu and a close button, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(620, 238);

    auto* imgLogin = new QLabel(this);
    imgLogin->setObjectName("imgLogin");
    imgLogin->setFixedWidth(137);
    imgLogin->setAlignment(Qt::AlignCenter);
    imgLogin->setText(QStringLiteral("Vireo\nEFD"));
    imgLogin->setStyleSheet("background-color: #1b9e95; color: white; font-size: 22px; font-weight: bold;");

    auto rotulo = [this](const QString& texto) {
        auto* l = new QLabel(texto, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // The "&" makes E a mnemonic, which is tied to the buddy edit set below.
    QLabel* lblEmpresa = rotulo(QStringLiteral("&Empresa:"));
    lblEmpresa->setEnabled(false);
    QLabel* lblUsuario = rotulo(QStringLiteral("Usuário:"));
    QLabel* lblSenha = rotulo(QStringLiteral("Senha:"));

    edtEmpresa = new QLineEdit(this);
    edtEmpresa->setReadOnly(true);
    edtEmpresa->setFocusPolicy(Qt::NoFocus);
    edtUsuario = new QLineEdit(this);
    edtUsuario->setMaxLength(20);
    edtSenha = new QLineEdit(this);
    edtSenha->setMaxLength(30);
    edtSenha->setEchoMode(QLineEdit::Password);
    lblEmpresa->setBuddy(edtEmpresa);
    lblUsuario->setBuddy(edtUsuario);
    lblSenha->setBuddy(edtSenha);

    imgUsuario = new QLabel(this);
    imgSenha = new QLabel(this);
    // A fixed size keeps the layout from shifting when the arrow pixmap is set or cleared.
    for (QLabel* img : {imgUsuario, imgSenha})
        img->setFixedSize(24, 24);

    btnEntrar = new QPushButton(QStringLiteral("Entrar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Sair"), this);
    // Enter belongs to the edits (next field, then the check), not to a default button.
    for (QPushButton* b : {btnEntrar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(100);
    }

    auto* campos = new QGridLayout;
    campos->addWidget(lblEmpresa, 0, 0);
    campos->addWidget(edtEmpresa, 0, 1);
    campos->addWidget(lblUsuario, 1, 0);
    campos->addWidget(edtUsuario, 1, 1);
    campos->addWidget(imgUsuario, 1, 2);
    campos->addWidget(lblSenha, 2, 0);
    campos->addWidget(edtSenha, 2, 1);
    campos->addWidget(imgSenha, 2, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnEntrar);
    botoes->addWidget(btnCancelar);
    auto* direita = new QVBoxLayout;
    direita->addStretch();
    direita->addLayout(campos);
    direita->addStretch();
    direita->addLayout(botoes);
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(0, 0, 12, 12);
    principal->addWidget(imgLogin);
    principal->addLayout(direita);

    // The filter receives focus and key events from the two edits.
    edtUsuario->installEventFilter(this);
    edtSenha->installEventFilter(this);
    // ValidarAcesso runs through Protected, as it does on Enter, so an error during the check is
    // reported rather than left to escape the slot.
    QObject::connect(btnEntrar, &QPushButton::clicked, this, [this] { Protected(this, [this] { ValidarAcesso(); }); });
    QObject::connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // The query runs on the owner's dbQuorda connection. The password goes through the server's
    // PASSWORD() function and is compared there, and LIMIT 1 keeps at most one row.
    TblFuncionario = std::make_unique<Dataset>(FOwner->dbQuorda.get(), "TblFuncionario");
    TblFuncionario->SetSQL(
        "SELECT * FROM usuarios WHERE username= :login AND password = password( :senha ) and ativo=1 LIMIT 1");

    // FrmAcesso is set before FormCreate, so it already points at this dialog while the form is
    // prepared.
    FrmAcesso = this;
    FormCreate();
}

TFrmAcesso::~TFrmAcesso()
{
    if (FrmAcesso == this)
        FrmAcesso = nullptr;
}

// Each step stops the rest when it cannot go on: no connection, homologation off, or no readable
// file.
void TFrmAcesso::FormCreate()
{
    // A failed ERP connection is reported by the hook; the dialog still opens, without the company name.
    if (!Protected(this, [this] { FOwner->AbrirConexaoERP(); }))
        return;
    Protected(this, [this] { edtEmpresa->setText(FOwner->TblEmpresa2->FieldByName("NOME").AsString()); });

    // The prefill runs only when HOMOLOGACAO/VALOR is exactly 1. A missing key reads as 0 and
    // skips it.
    if (FOwner->INI().ReadInteger("HOMOLOGACAO", "VALOR", 0) != 1)
        return;
    QFile arquivo(QDir::current().filePath(QString::fromUtf8(kArquivoUsuarioPadrao)));
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly))
        return;
    // The bytes are decoded as Windows-1252 and split into lines, with any trailing "\r" dropped.
    // For example, "adm\r\n123\r\n" gives the user "adm" and the password "123". A missing line
    // gives an empty field.
    const QStringList linhas = Win1252::decode(arquivo.readAll()).split('\n');
    auto linha = [&](int i) {
        QString l = i < linhas.size() ? linhas[i] : QString();
        if (l.endsWith('\r'))
            l.chop(1);
        return l;
    };
    edtUsuario->setText(linha(0));
    edtSenha->setText(linha(1));
}

bool TFrmAcesso::ValidarAcesso()
{
    // An empty field gets the focus and no query is run.
    if (edtUsuario->text().isEmpty()) {
        edtUsuario->setFocus();
        return false;
    }
    if (edtSenha->text().isEmpty()) {
        edtSenha->setFocus();
        return false;
    }
    // The dataset is closed before its parameters change and closed again after the check, so no
    // user row stays loaded.
    TblFuncionario->Close();
    TblFuncionario->ParamByName("LOGIN").SetAsString(edtUsuario->text());
    TblFuncionario->ParamByName("SENHA").SetAsString(edtSenha->text());
    TblFuncionario->Open();
    // Any returned row counts as a valid login.
    const bool valido = !TblFuncionario->IsEmpty();
    TblFuncionario->Close();
    if (!valido) {
        MessageBox(this, QString::fromUtf8(kSenhaInvalida), TMsgIcon::Error);
        edtSenha->setFocus();
        return false;
    }
    accept();
    return true;
}

void TFrmAcesso::edtUsuarioEnter()
{
    edtUsuario->setStyleSheet(kEditFocado);
    // Both fields share one arrow pixmap. Entering the user field clears the password's arrow, but
    // entering the password field leaves the user's arrow in place.
    imgUsuario->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(20, 20));
    imgSenha->clear();
}

void TFrmAcesso::edtSenhaEnter()
{
    imgSenha->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(20, 20));
    edtSenha->setStyleSheet(kEditFocado);
}

// FocusIn events are passed on after marking the field. Enter and Return are consumed.
bool TFrmAcesso::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == edtUsuario)
            edtUsuarioEnter();
        else if (watched == edtSenha)
            edtSenhaEnter();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in the user field moves to the password. Enter in the password field runs the
            // check.
            if (watched == edtUsuario)
                edtSenha->setFocus();
            else if (watched == edtSenha)
                Protected(this, [this] { ValidarAcesso(); });
            // Returning true keeps the key from reaching the dialog, which would otherwise act on
            // Enter itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
