// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace tessela {

// The suite's character cipher, used for the user codes and permission strings it stores.
// With a key K of length L (1-based positions), enciphering a text T reverses T and then, for
// each position n = 1 … length, replaces the byte c at n by
//     c XOR ((code of K at position (n mod L) + 1) + n) AND 255.
// Deciphering applies the same XOR at each position and then reverses the result, so
// decipher(encipher(T)) == T for every byte string.
// Texts are WIN1252 bytes; the QString forms convert through win1252.h.
class CharacterCipher
{
public:
    // Throws std::invalid_argument for an empty key.
    explicit CharacterCipher(QByteArray key = defaultKey());

    // The key shared with the suite's other modules ("#$%&"); a configuration may give
    // another one to the constructor.
    static QByteArray defaultKey();

    QByteArray key() const { return m_key; }

    QByteArray encipher(QByteArrayView text) const;
    QByteArray decipher(QByteArrayView enciphered) const;

    // The same on text as stored in a WIN1252 column: the result of encipherText holds one
    // character per enciphered byte (any byte, control characters included).
    // Throw Win1252Error when a character has no WIN1252 byte.
    QString encipherText(QStringView text) const;
    QString decipherText(QStringView enciphered) const;

private:
    // XOR of every byte with its position's operand; its own inverse.
    void applyMask(QByteArray &bytes) const;

    QByteArray m_key;
};

} // namespace tessela
