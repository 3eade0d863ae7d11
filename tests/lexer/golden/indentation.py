class A:
    def f(self):
        if self:
            return 1
        # a comment at another depth
	    # tab-indented comment line

        return 2
    x = [1,
  2]
y = 3
