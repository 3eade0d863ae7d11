# Seeded runs of the samplers and the conjugate models, each checked against
# its closed form within a tolerance that the run's Monte Carlo error keeps
# well inside; exact functions are checked to rounding. A line reads
# "label: ok" or shows what was found against what was expected.
import math
import numpy as np
import bayes


def near(label, got, want, tol):
    if isinstance(got, (list, tuple)):
        ok = len(got) == len(want) and all(abs(g - w) <= tol for g, w in zip(got, want))
    else:
        ok = abs(got - want) <= tol
    print("%s: %s" % (label, "ok" if ok else "got %r, want %r within %g" % (got, want, tol)))


def error(label, f):
    try:
        f()
        print("%s: no error" % label)
    except Exception as exc:
        print("%s: %s: %s" % (label, type(exc).__name__, exc))


# special functions
near("gammaln(1)", bayes.gammaln(1.0), 0.0, 1e-13)
near("gammaln(2)", bayes.gammaln(2.0), 0.0, 1e-13)
near("gammaln(0.5)", bayes.gammaln(0.5), math.log(math.sqrt(math.pi)), 1e-13)
for x in (0.1, 0.7, 3.5, 12.0, 171.5):
    near("gammaln(%g)" % x, bayes.gammaln(x), math.lgamma(x), 1e-10 * max(1.0, abs(math.lgamma(x))))
near("gammaln of an array", bayes.gammaln(np.array([0.3, 4.0, 50.0])).tolist(), [math.lgamma(0.3), math.lgamma(4.0), math.lgamma(50.0)], 1e-9)
near("gammaln of a list", bayes.gammaln([1.5, 2.5]).tolist(), [math.lgamma(1.5), math.lgamma(2.5)], 1e-12)
near("norm_ppf(0.5)", bayes.norm_ppf(0.5), 0.0, 1e-15)
near("norm_ppf central", bayes.norm_ppf(0.975), 1.959963984540054, 1e-8)
near("norm_ppf lower tail", bayes.norm_ppf(0.001), -3.090232306167813, 1e-8)
near("norm_ppf upper tail", bayes.norm_ppf(0.99), 2.326347874040841, 1e-8)
error("norm_ppf(0)", lambda: bayes.norm_ppf(0.0))
error("norm_ppf(1)", lambda: bayes.norm_ppf(1.0))
# log-densities against their formulas
near("norm_logpdf", bayes.norm_logpdf(1.0, 0.5, 2.0), -0.5 * 0.0625 - math.log(2.0) - 0.5 * math.log(2 * math.pi), 1e-13)
near("norm_logpdf broadcast", bayes.norm_logpdf(np.array([0.0, 1.0]), np.array([0.0, 0.0]), 1.0).tolist(),
     [-0.5 * math.log(2 * math.pi), -0.5 - 0.5 * math.log(2 * math.pi)], 1e-13)
near("beta_logpdf", bayes.beta_logpdf(0.3, 2.0, 5.0), math.log(30.0 * 0.3 * 0.7 ** 4), 1e-10)
near("gamma_logpdf", bayes.gamma_logpdf(1.5, 3.0, 2.0), math.log(2.0 ** 3 * 1.5 ** 2 * math.exp(-3.0) / 2.0), 1e-10)
near("expon_logpdf", bayes.expon_logpdf(np.array([0.0, 2.0]), 0.5).tolist(), [math.log(0.5), math.log(0.5) - 1.0], 1e-13)
near("binom_logpmf", bayes.binom_logpmf(3, 10, 0.4), math.log(math.comb(10, 3) * 0.4 ** 3 * 0.6 ** 7), 1e-10)
near("poisson_logpmf", bayes.poisson_logpmf(np.array([0.0, 4.0]), 2.5).tolist(),
     [-2.5, math.log(2.5 ** 4 * math.exp(-2.5) / 24.0)], 1e-10)
# samplers against the moments of their distributions
np.random.seed(11)
g = bayes.gamma_sample(2.5, 2.0, 40000)
near("gamma_sample mean", float(g.mean()), 1.25, 0.02)
near("gamma_sample var", float(g.var()), 0.625, 0.03)
g = bayes.gamma_sample(0.4, 1.0, 40000)
near("gamma_sample small shape mean", float(g.mean()), 0.4, 0.02)
near("gamma_sample small shape positive", float(g.min()) >= 0.0, True, 0)
near("gamma_sample size", len(bayes.gamma_sample(3.0)), 1, 0)
error("gamma_sample of shape 0", lambda: bayes.gamma_sample(0.0, 1.0, 5))
error("gamma_sample of shape nan", lambda: bayes.gamma_sample(float("nan"), 1.0, 5))
b = bayes.beta_sample(2.0, 6.0, 40000)
near("beta_sample mean", float(b.mean()), 0.25, 0.005)
near("beta_sample var", float(b.var()), 12.0 / (64.0 * 9.0), 0.002)
# summaries
s = bayes.summary(np.arange(101.0), level=0.9)
near("summary percentiles at 0.9", [s["lo"], s["hi"]], [5.0, 95.0], 1e-12)
near("summary mean and sd", [s["mean"], s["sd"]], [50.0, math.sqrt(101 * 102 / 12.0)], 1e-9)
# conjugate updates against their closed forms
bb = bayes.BetaBinomial(1.0, 1.0).update(7, 10)
near("beta-binomial mean", bb.mean(), 8.0 / 12.0, 1e-15)
near("beta-binomial var", bb.var(), 32.0 / (144.0 * 13.0), 1e-15)
near("beta-binomial logpdf", bb.logpdf(0.5), bayes.beta_logpdf(0.5, 8.0, 4.0), 0)
np.random.seed(5)
near("beta-binomial ci", list(bb.ci()), [0.39025744, 0.89073656], 0.01)
nk = bayes.NormalKnownSigma().update([1.0, 2.0, 3.0])
near("normal mean", nk.mean(), 2.0, 1e-9)
near("normal sd", nk.sd(), 1.0 / math.sqrt(3.0), 1e-12)
near("normal ci", list(nk.ci(0.95)), [2.0 - 1.959963984540054 / math.sqrt(3.0), 2.0 + 1.959963984540054 / math.sqrt(3.0)], 1e-8)
nk2 = bayes.NormalKnownSigma(mu0=10.0, tau0=2.0, sigma=3.0).update(np.array([4.0, 6.0]))
near("normal informative prior", [nk2.mean(), nk2.sd()], [(10.0 / 4.0 + 10.0 / 9.0) / (0.25 + 2.0 / 9.0), 1.0 / math.sqrt(0.25 + 2.0 / 9.0)], 1e-12)
gp = bayes.GammaPoisson(1.0, 1.0).update([2, 3, 1, 4])
near("gamma-poisson parameters", [gp.a, gp.b, gp.mean()], [11.0, 5.0, 2.2], 1e-15)
np.random.seed(6)
near("gamma-poisson ci", list(gp.ci()), [1.09823207, 3.67807121], 0.03)
near("gamma-poisson logpdf", gp.logpdf(2.0), bayes.gamma_logpdf(2.0, 11.0, 5.0), 0)


# random-walk Metropolis against the same closed forms
def beta_post(p):
    inside = (p > 0.0) & (p < 1.0)
    q = np.where(inside, p, 0.5)
    return np.where(inside, bayes.binom_logpmf(7.0, 10.0, q) + bayes.beta_logpdf(q, 1.0, 1.0), -np.inf)


np.random.seed(21)
draws, rate = bayes.metropolis(beta_post, np.full(400, 0.5), 1500, step=0.25, burn=500, thin=2)
post = bayes.summary(draws)
near("metropolis shape", list(draws.shape), [500, 400], 0)
near("metropolis beta mean", post["mean"], 8.0 / 12.0, 0.005)
near("metropolis beta sd", post["sd"], 0.1307440900921227, 0.004)
near("metropolis rate in (0, 1)", 0.0 < rate < 1.0, True, 0)
kept, _ = bayes.metropolis(lambda x: bayes.norm_logpdf(x), np.zeros(3), 100, burn=50, thin=10)
near("burn and thin keep five states", kept.shape[0], 5, 0)
none, none_rate = bayes.metropolis(lambda x: bayes.norm_logpdf(x), np.zeros(2), 0)
near("no steps", [none.shape[0], none_rate], [0, 0.0], 0)


def normal_post(ps):
    mu, log_sigma = ps
    data = np.array([4.1, 5.3, 4.8, 6.0, 5.2, 4.6])
    sigma = np.exp(log_sigma)
    total = bayes.norm_logpdf(mu, 0.0, 100.0) + bayes.norm_logpdf(log_sigma, 0.0, 10.0)
    for x in data.tolist():
        total = total + bayes.norm_logpdf(x, mu, sigma)
    return total


np.random.seed(33)
(mus, logs), rate = bayes.metropolis_blocks(normal_post, [np.full(200, 5.0), np.zeros(200)], 1200, step=0.4, burn=400)
near("blocks mean of mu", bayes.summary(mus)["mean"], 5.0, 0.05)
near("blocks shapes", list(mus.shape) + list(logs.shape), [800, 200, 800, 200], 0)
near("blocks rate in (0, 1)", 0.0 < rate < 1.0, True, 0)
