# numpy.linalg: the square check, the language decompositions, the norms.
import numpy as np


def show(label, fn):
    try:
        print(label, fn())
    except Exception as exc:
        print(label, type(exc).__name__ + ":", exc)


def rl(a, k=9):
    return [round(v, k) + 0.0 for v in np.asarray(a).tolist_flat()]


show("det", lambda: np.linalg.det(np.zeros((2, 3))))
show("chol", lambda: np.linalg.cholesky(np.array([[1.0, 2.0], [2.0, 1.0]])))
show("singular", lambda: np.linalg.inv(np.array([[1.0, 2.0], [2.0, 4.0]])))
print(issubclass(np.linalg.LinAlgError, Exception))
a = np.array([[4.0, 1.0], [2.0, 3.0]])
print(round(np.linalg.det(a), 12), rl(np.linalg.inv(a)), np.linalg.solve(a, np.array([1.0, 2.0])).shape)
print(np.linalg.solve(a, np.eye(2)).shape)
print(np.linalg.norm(np.array([[3.0, 0.0], [0.0, 4.0]])), np.linalg.norm(np.array([[1.0, -2.0], [3.0, 4.0]]), 1),
      np.linalg.norm(np.array([[1.0, -2.0], [3.0, 4.0]]), np.inf), np.linalg.norm([3, -4], 1), np.linalg.norm([3, -4]))
print(rl(np.linalg.norm(np.array([[3.0, 4.0], [6.0, 8.0]]), axis=1)))
u, s, vt = np.linalg.svd(np.array([[1.0, 2.0], [3.0, 4.0], [5.0, 6.0]]))
print(u.shape, s.shape, vt.shape, s[0] > s[1], rl(u.dot(np.diag(s)).dot(vt)))
# Always the reduced decomposition; a zero singular value leaves its U column zero.
for full in (True, False):
    print([x.shape for x in np.linalg.svd(np.ones((2, 3)), full_matrices=full)])
u, s, vt = np.linalg.svd(np.zeros((3, 2)))
print(u.tolist(), s.tolist(), rl(abs(vt)))
print(np.linalg.svd(np.array([[1.0, float("nan")], [0.0, 1.0]]), compute_uv=False).tolist())
w, v = np.linalg.eig(np.array([[0.0, -1.0], [1.0, 0.0]]))
print(w, v.tolist())
w, v = np.linalg.eig(np.array([[2.0, 0.0], [0.0, 3.0]]))
print(rl(w), rl(abs(v)))
w, v = np.linalg.eigh(np.array([[2.0, 1.0], [1.0, 2.0]]))
print(rl(w), rl(abs(v)))
q, r = np.linalg.qr(np.array([[1.0, 2.0], [3.0, 4.0]]))
print(rl(q.dot(r)), rl(np.linalg.cholesky(np.array([[4.0, 2.0], [2.0, 3.0]]))))
print(np.linalg.matrix_rank(np.array([[1.0, 2.0], [2.0, 4.0]])), rl(np.linalg.pinv(np.array([[2.0, 0.0], [0.0, 4.0]]))))
print(np.linalg.slogdet(np.array([[1.0, 2.0], [2.0, 4.0]])), rl(np.linalg.matrix_power(np.array([[1.0, 1.0], [0.0, 1.0]]), 3)))
x, res, rank, sv = np.linalg.lstsq(np.array([[1.0, 0.0], [1.0, 1.0], [1.0, 2.0]]), np.array([1.0, 2.0, 3.0]))
print(rl(x), res.shape, rank)
print(round(np.linalg.cond(np.array([[1.0, 0.0], [0.0, 2.0]])), 12), rl(np.linalg.multi_dot([np.eye(2), a, np.eye(2)])))
