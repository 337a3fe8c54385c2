/*
 * Tells the container how to find the currency components: each is looked up in the hierarchy and
 * shared as a single instance.
 */
#include "library/currency/CurrencyComponentsInstaller.h"

#include "library/currency/AbstractCurrencyController.h"
#include "library/currency/CurrencyEarnView.h"
#include "library/currency/CurrencyView.h"
#include "library/currency/DefaultCoinTarget.h"
#include "library/feedback/FeedbackController.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::Currency {

void CurrencyComponentsInstaller::InstallBindings(Platform::DiContainer& container) {
    container.Bind<CurrencyView>().FromComponentInHierarchy().AsSingle();
    // Code that asks for the interface never names the concrete class, so a different target is
    // swapped in here.
    container.Bind<ICoinTarget>().To<DefaultCoinTarget>().FromComponentInHierarchy().AsSingle();
    container.Bind<ICurrencyEarnView>().To<CurrencyEarnView>().FromComponentInHierarchy().AsSingle();
    // The named class is abstract, so what is found is the subclass that the game placed.
    container.Bind<ICurrencyController>().To<AbstractCurrencyController>().FromComponentInHierarchy().AsSingle();
    container.Bind<Feedback::FeedbackController>().FromComponentInHierarchy().AsSingle();
}

} // namespace Vornkit::Assembly::Currency
