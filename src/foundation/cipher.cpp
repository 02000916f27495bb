// SPDX-License-Identifier: GPL-3.0-or-later

#include "cipher.h"

#include "win1252.h"

#include <algorithm>
#include <stdexcept>

namespace tessela {

// The key must not be empty because applyMask takes each position modulo the key's length, and a
// length of zero would divide by zero.
CharacterCipher::CharacterCipher(QByteArray key)
    : m_key(std::move(key))
{
    if (m_key.isEmpty())
        throw std::invalid_argument("a chave da cifra de caracteres está vazia");
}

QByteArray CharacterCipher::defaultKey()
{
    return QByteArrayLiteral("#$%&");
}

void CharacterCipher::applyMask(QByteArray &bytes) const
{
    const qsizetype length = m_key.size();
    // Positions count from 1, as in the formula of the header. With a four-byte key, n = 5 uses
    // key index 5 mod 4 = 1 and adds 5 to that byte's code. The & 0xFF keeps the sum within one
    // byte.
    for (qsizetype n = 1; n <= bytes.size(); ++n) {
        // Key position (n mod L) + 1 counted from 1 is index n mod L counted from 0.
        const auto keyCode = static_cast<unsigned char>(m_key[n % length]);
        const auto operand = static_cast<unsigned char>((keyCode + n) & 0xFF);
        bytes[n - 1] = char(static_cast<unsigned char>(bytes[n - 1]) ^ operand);
    }
}

QByteArray CharacterCipher::encipher(QByteArrayView text) const
{
    QByteArray bytes = text.toByteArray();
    // The mask depends on each byte's position, so decipher must undo these steps in the opposite
    // order: mask first, then reverse.
    std::reverse(bytes.begin(), bytes.end());
    applyMask(bytes);
    return bytes;
}

QByteArray CharacterCipher::decipher(QByteArrayView enciphered) const
{
    QByteArray bytes = enciphered.toByteArray();
    applyMask(bytes);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

QString CharacterCipher::encipherText(QStringView text) const
{
    // Each enciphered byte maps back to one WIN1252 character, so the stored text keeps one
    // character per byte.
    return fromWin1252(encipher(toWin1252(text)));
}

QString CharacterCipher::decipherText(QStringView enciphered) const
{
    return fromWin1252(decipher(toWin1252(enciphered)));
}

} // namespace tessela
