/*
 * Turns clicks on the owner's Button into coins and balance. OnCreate subscribes Earn to the click
 * and OnDestroy takes it off again; each looks the Button up anew.
 */
#include "library/currency/CurrencyEarnButton.h"

#include <stdexcept>

#include "library/currency/ICurrencyController.h"
#include "library/currency/ICurrencyEarnView.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/ui/Button.h"

namespace Vornkit::Assembly::Currency {

void CurrencyEarnButton::Inject(Platform::Injector& injector) {
    injector.Field(currencyController_).Field(currencyEarnView_);
}

void CurrencyEarnButton::ReadFields(Platform::FieldReader& fields) { fields("amount", amount_); }

void CurrencyEarnButton::OnCreate() {
    Platform::Button* button = Owner().GetComponent<Platform::Button>();
    if (button == nullptr) throw std::logic_error("CurrencyEarnButton: \"" + Owner().Name() + "\" has no Button");
    button->Clicked().Subscribe(this, &CurrencyEarnButton::Earn);
}

void CurrencyEarnButton::OnDestroy() {
    // The Button may already be gone, so unlike in OnCreate its absence is accepted.
    if (Platform::Button* button = Owner().GetComponent<Platform::Button>())
        button->Clicked().Unsubscribe(this, &CurrencyEarnButton::Earn);
}

void CurrencyEarnButton::Earn() {
    if (amount_ <= 0) return;
    ICurrencyController* controller = currencyController_.Get();
    ICurrencyEarnView* earnView = currencyEarnView_.Get();
    // Both are checked before either is used, so coins never fly without the balance rising, or
    // the other way round.
    if (controller == nullptr || earnView == nullptr) return;
    earnView->PlayFromScreenPosition(amount_, GetTransform().Position());
    // With updateView true the counter would show the new balance before the coins land.
    controller->AddCurrency(amount_, false);
}

} // namespace Vornkit::Assembly::Currency
