# The package's own texts and rules where it departs from scikit-learn or
# where the answer is fixed by the package rather than by an oracle:
# seeded shuffles, tie rules, names, degenerate inputs and errors.
import numpy as np
import sklearn
from sklearn import linear_model, preprocessing, decomposition, cluster, model_selection, metrics
from sklearn import naive_bayes, neighbors, pipeline, tree


def show(label, f):
    try:
        r = f()
        if hasattr(r, "tolist"):
            r = r.tolist()
        print(label, "->", repr(r))
    except Exception as exc:
        print(label, "->", type(exc).__name__ + ":", exc)


print(sklearn.__version__, sorted(sklearn.__all__))
# splits
show("default split sizes", lambda: [len(p) for p in model_selection.train_test_split(list(range(10)))])
show("unshuffled test rows", lambda: model_selection.train_test_split(list(range(10)), shuffle=False)[1])
show("seeded split", lambda: model_selection.train_test_split(list(range(10)), list("abcdefghij"), random_state=3))
show("seeded split again", lambda: model_selection.train_test_split(list(range(10)), list("abcdefghij"), random_state=3)[0])
show("array split keeps arrays", lambda: [type(p).__name__ for p in model_selection.train_test_split(np.arange(6), [1, 2, 3, 4, 5, 6], random_state=0)])
show("kfold sizes", lambda: [len(t) for _, t in model_selection.KFold(n_splits=3).split(list(range(10)))])
show("kfold is a list", lambda: type(model_selection.KFold(n_splits=2).split([1, 2, 3, 4])).__name__)
show("seeded kfold", lambda: [t.tolist() for _, t in model_selection.KFold(n_splits=3, shuffle=True, random_state=7).split(list(range(7)))])
# names and ties
show("pipeline names", lambda: list(pipeline.make_pipeline(preprocessing.StandardScaler(), preprocessing.StandardScaler(), linear_model.Ridge()).named_steps))
show("pipeline index", lambda: type(pipeline.make_pipeline(preprocessing.MinMaxScaler(), linear_model.Ridge())[0]).__name__)
show("knn label tie", lambda: neighbors.KNeighborsClassifier(n_neighbors=2).fit([[0.0], [1.0], [5.0]], ["b", "a", "c"]).predict([[0.4]]))
show("knn distance tie by index", lambda: neighbors.KNeighborsRegressor(n_neighbors=1).fit([[1.0], [-1.0]], [10.0, 20.0]).predict([[0.0]]))
show("knn more neighbours than rows", lambda: neighbors.KNeighborsRegressor(n_neighbors=5).fit([[1.0], [2.0]], [1.0, 3.0]).predict([[0.0]]))
show("nb tie goes to first class", lambda: naive_bayes.GaussianNB().fit([[0.0], [2.0], [0.0], [2.0]], ["x", "x", "y", "y"]).predict([[1.0]]))
show("tree leaf tie", lambda: tree.DecisionTreeClassifier().fit([[1.0], [1.0], [1.0], [1.0]], ["z", "y", "z", "y"]).predict([[1.0]]))
show("pca sign rule", lambda: decomposition.PCA().fit([[1.0, -2.0], [2.0, -4.1], [3.0, -6.0], [4.0, -7.9]]).components_[0].tolist()[1] > 0)
show("logistic two-class zero score", lambda: linear_model.LogisticRegression().fit([[-1.0], [1.0]], [0, 1]).predict([[0.0]]))
show("logistic one step", lambda: round(linear_model.LogisticRegression(max_iter=1).fit([[-1.0], [0.0], [1.0], [2.0]], [0, 1, 0, 1]).coef_.tolist()[0][0], 12))
# class-wise scores with a named positive label, any number of classes
show("recall of one class", lambda: metrics.recall_score(["cat", "dog", "dog", "bird"], ["cat", "dog", "cat", "dog"], pos_label="dog"))
show("f1 of one class", lambda: metrics.f1_score(["cat", "dog", "dog", "bird"], ["cat", "dog", "cat", "dog"], pos_label="cat"))
show("confusion outside labels", lambda: metrics.confusion_matrix([1, 2, 3], [1, 3, 3], labels=[3, 1]))
# degenerate inputs
show("r2 constant target", lambda: metrics.r2_score([2.0, 2.0, 2.0], [1.0, 2.0, 3.0]))
show("score of constant target", lambda: linear_model.LinearRegression().fit([[1.0], [2.0], [3.0]], [4.0, 4.0, 4.0]).score([[1.0], [2.0]], [4.0, 4.0]))
show("accuracy of nothing", lambda: metrics.accuracy_score([], []))
show("scaler constant column", lambda: preprocessing.StandardScaler().fit_transform([[3.0, 1.0], [3.0, 2.0]]))
show("minmax constant column", lambda: preprocessing.MinMaxScaler().fit_transform([[3.0], [3.0]]))
show("one-row regression", lambda: (lambda m: (m.coef_.tolist(), m.intercept_))(linear_model.LinearRegression().fit([[1.0, 2.0]], [5.0])))
show("one-row pca", lambda: (lambda p: (p.explained_variance_.tolist(), p.transform([[3.0, 4.0]]).tolist()))(decomposition.PCA().fit([[1.0, 2.0]])))
show("constant pca", lambda: decomposition.PCA().fit([[1.0, 2.0], [1.0, 2.0]]).explained_variance_ratio_)
show("one-row tree", lambda: tree.DecisionTreeClassifier().fit([[1.0, 2.0]], [7]).predict([[9.0, 9.0]]))
show("one-row tree regressor", lambda: tree.DecisionTreeRegressor().fit([[1.0]], [2.5]).score([[1.0], [3.0]], [1.0, 2.0]))
show("identical points k-means", lambda: (lambda m: (m.inertia_, sorted(m.labels_.tolist())))(cluster.KMeans(n_clusters=2, n_init=2, random_state=0).fit([[1.0, 1.0]] * 4)))
show("k-means one iteration", lambda: cluster.KMeans(n_clusters=2, n_init=1, max_iter=1, random_state=0).fit([[0.0], [1.0], [10.0], [11.0]]).inertia_)
show("seeded k-means labels", lambda: cluster.KMeans(n_clusters=2, random_state=5).fit_predict([[0.0], [0.5], [9.0], [9.5], [0.2]]))
show("singular ridge", lambda: linear_model.Ridge(alpha=0.0).fit([[1.0, 2.0], [2.0, 4.0], [3.0, 6.0]], [1.0, 2.0, 3.0]).coef_)
show("length mismatch", lambda: metrics.mean_absolute_error([1.0], [1.0, 2.0]))
