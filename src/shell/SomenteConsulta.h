#pragma once
// A sheet of a declaration opened for reading only: its fields show their
// values and take no typing.
class QWidget;

void BloqueiaEdicao(QWidget* janela);
