// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QPointer>

#include <array>

namespace tessela {

// A modal backdrop: a borderless grey window (red, green and blue 83, alpha 200) over the whole
// work area, under a form shown modally through it. 100 ms after it is shown it shows the wrapped
// form modally and copies the form's tag (its "tag" property) and result to itself. Alt+F4 and
// Escape do not close it.
class TFrmFundo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFundo(QWidget *workArea = nullptr);

    // Shows the backdrop modally with the form over it; returns the form's result. A zero
    // result deletes the form; a non-zero one leaves it to the caller.
    int present(QDialog *form);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void showForm();

    QWidget *m_workArea;
    QPointer<QDialog> m_form;
    bool m_closing = false;
};

// The five backdrops TFrmFundo, TFrmFundo2 … TFrmFundo5. Presenting a form takes the first that
// is not in use; with all five in use nothing is shown and the result is 0 (the form is deleted).
class BackdropPool
{
public:
    static constexpr int Size = 5;

    explicit BackdropPool(QWidget *workArea = nullptr);
    ~BackdropPool();
    BackdropPool(const BackdropPool &) = delete;
    BackdropPool &operator=(const BackdropPool &) = delete;

    int present(QDialog *form);
    int inUse() const;
    TFrmFundo *backdrop(int i) const { return m_backdrops[std::size_t(i)]; }

private:
    std::array<TFrmFundo *, Size> m_backdrops{};
    std::array<bool, Size> m_inUse{};
};

} // namespace tessela
