import signal
print(signal.SIGINT, repr(signal.SIGTERM), signal.Signals(6), signal.Signals(29), signal.SIG_DFL, repr(signal.SIG_IGN))
print(signal.getsignal(signal.SIGINT) is signal.default_int_handler, signal.getsignal(signal.SIGUSR1))
got = []
old = signal.signal(signal.SIGUSR1, lambda n, f: got.append(n))
print(old)
signal.raise_signal(signal.SIGUSR1)
print(got, signal.strsignal(9), signal.strsignal(signal.SIGTERM), int(signal.SIGCHLD))
signal.signal(signal.SIGUSR2, signal.SIG_IGN)
signal.raise_signal(signal.SIGUSR2)
try:
    signal.raise_signal(signal.SIGINT)
except KeyboardInterrupt:
    print("KI")
print(len(signal.valid_signals()), signal.NSIG)
try: signal.signal(signal.SIGINT, 5)
except TypeError as e: print(e)
